-- The orders of the period per seller, quotes left out; a blank seller code takes
-- every seller, and the seller's name must start with the name given.
{{ORDER_LIST}}
{{NOT_A_QUOTE}}
  AND (CAST(:COD_VENDEDOR AS INTEGER) IS NULL OR P.COD_VENDEDOR = :COD_VENDEDOR)
  AND COALESCE(V.NOM_VENDEDOR, '') STARTING WITH :NOM_VEND
ORDER BY V.NOM_VENDEDOR, P.DAT_CADASTRO, P.COD_PEDIDO
