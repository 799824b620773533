-- The quotes of the period of every seller.
{{ORDER_LIST}}
  AND P.ORCAMENTO = 'S'
ORDER BY V.NOM_VENDEDOR, P.DAT_CADASTRO, P.COD_PEDIDO
