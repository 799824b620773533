-- The stock position at a date (:DATA), by the same stock-at-date rule as the SPED
-- file's inventory, valued at the snapshot's cost. A snapshot names no company: a
-- product code that two companies hold is listed once, with the first one's name.
SELECT S.COD_PRODUTO,
       (SELECT FIRST 1 P.DES_PRODUTO FROM PRODUTO P
         WHERE P.COD_PRODUTO = S.COD_PRODUTO ORDER BY P.COD_EMP) AS DES_PRODUTO,
       S.QTD_ESTOQUE, S.VLR_CUSTO,
       S.QTD_ESTOQUE * S.VLR_CUSTO AS VLRTOTAL
FROM (
{{stock_at_date}}
) S
ORDER BY 2, 1
