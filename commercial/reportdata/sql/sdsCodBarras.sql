-- Bar-code labels: the products that have a bar code, with their units per box.
SELECT P.COD_EMP, P.COD_PRODUTO, P.DES_PRODUTO, P.COD_BARRA, P.QTD_UND_CX
FROM PRODUTO P
WHERE COALESCE(TRIM(P.COD_BARRA), '') <> ''
ORDER BY P.DES_PRODUTO, P.COD_EMP
