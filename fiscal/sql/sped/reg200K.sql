-- Finished products in the stock at the period's end, one row per packaging prefix;
-- a product without a packaging is left out. The run drops those bought in the period.
WITH ESTOQUE AS (
{{stock_at_date}}
)
SELECT DISTINCT P.COD_PRODUTO, P.DES_PRODUTO, P.COD_BARRA,
       SUBSTRING(E.DES_EMBALAGEM FROM 1 FOR 2) AS CODEMB, P.TIPO_PROD, P.NCM
FROM ESTOQUE S
JOIN PRODUTO P ON P.COD_PRODUTO = S.COD_PRODUTO
JOIN EMBALAGEM E ON E.COD_PRODUTO = P.COD_PRODUTO
WHERE P.TIPO_PROD = 'PA'
ORDER BY 1, 4, 2, 3, 5, 6
