-- Cost per product in stock: boxes in stock, cost and sale totals and the margin that
-- the current price gives. A product without units per box or without cost gets
-- empty values where it would divide by zero.
SELECT P.COD_PRODUTO, P.DES_PRODUTO, P.QTD_UND_CX, P.MARGEM, P.VLR_CUE,
       P.VLR_CUE / NULLIF(P.QTD_UND_CX, 0) AS CUE_UNIT,
       P.VLR_PRC_VND_UNIT, F.NOM_FANTASIA, E.NOM_FANTASIA AS NOM_FANTASIA_1, P.QTD_EST,
       P.QTD_EST / NULLIF(P.QTD_UND_CX, 0) AS ESTATU,
       P.QTD_EST / NULLIF(P.QTD_UND_CX, 0) * P.VLR_CUE AS CUETOTAL,
       P.QTD_EST * P.VLR_PRC_VND_UNIT AS VLRTOTVND,
       (P.VLR_PRC_VND_UNIT * NULLIF(P.QTD_UND_CX, 0) / NULLIF(P.VLR_CUE, 0) - 1) * 100 AS MARGEM_1
FROM PRODUTO P
LEFT JOIN EMPRESA E ON E.COD_EMP = P.COD_EMP
LEFT JOIN FORNECEDOR F ON F.COD_EMP = P.COD_EMP AND F.COD_FORNECEDOR = P.COD_FORNECEDOR
WHERE P.QTD_EST > 0
ORDER BY P.DES_PRODUTO
