-- The company, the stock in boxes, the cost and sale totals of that stock and the
-- margin the current price gives, of the products in stock with their supplier (F)
-- and company (E); empty values where it would divide by zero. The cost of the stock
-- divides last, so that boxes cut to their decimals do not shave the totals.
E.NOM_FANTASIA AS NOM_FANTASIA_1, P.QTD_EST,
       P.QTD_EST / NULLIF(P.QTD_UND_CX, 0) AS ESTATU,
       P.QTD_EST * P.VLR_CUE / NULLIF(P.QTD_UND_CX, 0) AS CUETOTAL,
       P.QTD_EST * P.VLR_PRC_VND_UNIT AS VLRTOTVND,
       (P.VLR_PRC_VND_UNIT * NULLIF(P.QTD_UND_CX, 0) / NULLIF(P.VLR_CUE, 0) - 1) * 100 AS MARGEM_1
FROM PRODUTO P
LEFT JOIN EMPRESA E ON E.COD_EMP = P.COD_EMP
LEFT JOIN FORNECEDOR F ON F.COD_EMP = P.COD_EMP AND F.COD_FORNECEDOR = P.COD_FORNECEDOR
WHERE P.QTD_EST > 0
