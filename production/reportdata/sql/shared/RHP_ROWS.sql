-- The order rows of one RHP with their finished product, raw material, raw-material
-- lot and its supplier. Every material of the order prints: a lot no longer in the lot
-- stock (or one whose supplier is gone) leaves the supplier blank. The order row keeps
-- no supplier, so a lot number two suppliers share prints once for each, every line
-- naming its supplier. The trade name is company 1's: a row per company would repeat
-- every row.
  FROM ORDEM_PRODUCAO O
  JOIN PRODUTO PA ON PA.COD_EMP = 1 AND PA.COD_PRODUTO = O.COD_PROD_ACAB
  JOIN PRODUTO MP ON MP.COD_EMP = 1 AND MP.COD_PRODUTO = O.COD_PROD_MATPRI
  LEFT JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = O.COD_PROD_MATPRI AND TRIM(L.NUM_LOTE) = TRIM(O.NUM_LOTE_MATPRIM)
  LEFT JOIN FORNECEDOR F ON F.COD_EMP = 1 AND F.COD_FORNECEDOR = L.COD_FORNECEDOR
  JOIN EMPRESA E ON E.COD_EMP = 1
 WHERE O.COD_RHP = :COD_RHP
