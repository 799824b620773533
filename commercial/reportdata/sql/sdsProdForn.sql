-- The stock of one supplier's products that are not out of line (situation 2): with
-- :QTD -1 those without stock too, with 0 only those that have some. Free boxes are
-- the stock less what is still to be invoiced.
SELECT P.COD_PRODUTO, P.DES_PRODUTO, P.QTD_EST, P.QTD_UND_CX, P.QTD_A_FATURAR,
       (P.QTD_EST - COALESCE(P.QTD_A_FATURAR, 0)) / NULLIF(P.QTD_UND_CX, 0) AS QTDDISP,
       F.NOM_RAZAO_SOCIAL,
       P.QTD_EST / NULLIF(P.QTD_UND_CX, 0) AS QTDCX
FROM PRODUTO P
LEFT JOIN FORNECEDOR F ON F.COD_EMP = P.COD_EMP AND F.COD_FORNECEDOR = P.COD_FORNECEDOR
WHERE P.COD_FORNECEDOR = :COD_FORN
  AND COALESCE(P.COD_SIT_PRODUTO, 0) <> 2
  AND P.QTD_EST > :QTD
ORDER BY P.DES_PRODUTO
