-- The order rows of one RHP with their finished product, raw material, raw-material
-- lot and its supplier. Every material of the order prints once: a lot no longer in the
-- lot stock (or one whose supplier is gone) leaves the supplier blank. The order row keeps
-- no supplier; of the lots under its number (two suppliers may use the same one) it takes
-- the lot its order or RHP reserved, else one that production has drawn on, else the
-- first entered. The trade name is company 1's: a row per company would repeat every row.
  FROM ORDEM_PRODUCAO O
  JOIN PRODUTO PA ON PA.COD_EMP = 1 AND PA.COD_PRODUTO = O.COD_PROD_ACAB
  JOIN PRODUTO MP ON MP.COD_EMP = 1 AND MP.COD_PRODUTO = O.COD_PROD_MATPRI
  LEFT JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = O.COD_PROD_MATPRI AND TRIM(L.NUM_LOTE) = TRIM(O.NUM_LOTE_MATPRIM)
        AND L.COD_FORNECEDOR = (
            SELECT FIRST 1 R.COD_FORNECEDOR FROM ESTOQUE_LOTE R
             WHERE R.COD_PRODUTO = O.COD_PROD_MATPRI AND TRIM(R.NUM_LOTE) = TRIM(O.NUM_LOTE_MATPRIM)
             ORDER BY CASE WHEN R.NUM_LOTE_UTILIZACAO IN (O.COD_ORDEM_PROD, O.COD_RHP) THEN 0
                           WHEN R.QTD_UTILIZADA > 0 THEN 1 ELSE 2 END,
                      R.DAT_ENTRADA NULLS LAST, R.COD_FORNECEDOR)
  LEFT JOIN FORNECEDOR F ON F.COD_EMP = 1 AND F.COD_FORNECEDOR = L.COD_FORNECEDOR
  JOIN EMPRESA E ON E.COD_EMP = 1
 WHERE O.COD_RHP = :COD_RHP
