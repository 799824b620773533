-- The inventory's total value at the inventory date.
WITH ESTOQUE AS (
{{stock_at_date}}
)
SELECT SUM(S.QTD_ESTOQUE * S.VLR_CUSTO) AS VL_TOT_IV
FROM ESTOQUE S
JOIN PRODUTO P ON P.COD_PRODUTO = S.COD_PRODUTO
