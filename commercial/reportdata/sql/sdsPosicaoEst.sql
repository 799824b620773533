-- The stock position at a date (:DATA), by the same stock-at-date rule as the SPED
-- file's inventory, valued at the snapshot's cost.
SELECT S.COD_PRODUTO, P.DES_PRODUTO, S.QTD_ESTOQUE, S.VLR_CUSTO,
       S.QTD_ESTOQUE * S.VLR_CUSTO AS VLRTOTAL
FROM (
{{stock_at_date}}
) S
LEFT JOIN PRODUTO P ON P.COD_PRODUTO = S.COD_PRODUTO
ORDER BY P.DES_PRODUTO
