-- Natures of operation: the sale types of the electronic invoices numbered 0 issued
-- in the period.
SELECT T.COD_TIP_VENDA, T.DES_TIP
FROM TIP_VENDA T
WHERE T.COD_TIP_VENDA IN (SELECT N.COD_TIP_VENDA
                          FROM NOTA_CAB N
                          WHERE N.COD_SERIE = '01' AND N.COD_NOTA_FISCAL = 0
                            AND N.DAT_EMISSAO BETWEEN :DTINICIAL AND :DTFINAL)
ORDER BY T.COD_TIP_VENDA
