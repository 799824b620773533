-- Products in the stock at a date that have no packaging: the unit and inventory
-- registers leave them out, so the run stops and names them.
WITH ESTOQUE AS (
{{stock_at_date}}
)
SELECT DISTINCT P.COD_PRODUTO, P.DES_PRODUTO, P.TIPO_PROD
FROM ESTOQUE S
JOIN PRODUTO P ON P.COD_PRODUTO = S.COD_PRODUTO
WHERE NOT EXISTS (SELECT 1 FROM EMBALAGEM E WHERE E.COD_PRODUTO = P.COD_PRODUTO)
ORDER BY P.COD_PRODUTO, P.DES_PRODUTO
