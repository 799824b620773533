-- The units: the first two characters of the packagings of the products bought on
-- the invoices entered in the period (invoices found by their number).
SELECT DISTINCT SUBSTRING(E.DES_EMBALAGEM FROM 1 FOR 2) AS CODEMB
FROM (SELECT DISTINCT I.COD_PRODUTO
      FROM (SELECT DISTINCT N.COD_NOTA_FISCAL
            FROM NOTA_CAB_ENT N
            WHERE N.DAT_ENTRADA BETWEEN :DTINICIAL AND :DTFINAL) H
      JOIN NOTA_ITENS_ENT I ON I.COD_NOTA_FISCAL = H.COD_NOTA_FISCAL) V
JOIN EMBALAGEM E ON E.COD_PRODUTO = V.COD_PRODUTO
ORDER BY 1
