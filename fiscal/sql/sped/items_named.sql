-- Items that the item and stock registers name: the products of the valid incoming
-- invoices entered in the period (C170) and those in the stock at a date (K200, H010),
-- one row per packaging prefix as for the items bought; the run declares in 0200 those
-- that the two item lists leave out.
WITH ESTOQUE AS (
{{stock_at_date}}
),
NOMEADOS AS (
    SELECT S.COD_PRODUTO FROM ESTOQUE S
    UNION
    SELECT I.COD_PRODUTO
    FROM NOTA_CAB_ENT N
    JOIN NOTA_ITENS_ENT I ON I.COD_EMP = N.COD_EMP AND I.COD_NOTA_FISCAL = N.COD_NOTA_FISCAL
                         AND I.COD_SERIE = N.COD_SERIE AND I.COD_FORNECEDOR = N.COD_FORNECEDOR
    WHERE N.STA_DEV_CANCEL = 'N'
      AND N.DAT_ENTRADA BETWEEN :DTINICIAL AND :DTFINAL
)
SELECT DISTINCT P.COD_PRODUTO, P.DES_PRODUTO, P.COD_BARRA,
       CASE WHEN COALESCE(E.DES_EMBALAGEM, '') = '' THEN 'UN'
            ELSE SUBSTRING(E.DES_EMBALAGEM FROM 1 FOR 2) END AS CODEMB,
       P.TIPO_PROD, P.NCM
FROM NOMEADOS X
JOIN PRODUTO P ON P.COD_PRODUTO = X.COD_PRODUTO
LEFT JOIN EMBALAGEM E ON E.COD_PRODUTO = P.COD_PRODUTO
ORDER BY 1, 4, 2, 3, 5, 6
