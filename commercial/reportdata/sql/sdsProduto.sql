-- Finished products in stock: with :QTD -1 those without stock too, with 0 only those
-- that have some. Boxes are empty for a product without units per box.
SELECT P.COD_PRODUTO, P.DES_PRODUTO, P.QTD_EST, P.QTD_UND_CX,
       P.QTD_EST / NULLIF(P.QTD_UND_CX, 0) AS QTDCX
FROM PRODUTO P
WHERE P.TIPO_PROD = 'PA'
  AND P.QTD_EST > :QTD
ORDER BY P.DES_PRODUTO
