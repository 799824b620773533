-- An invoice counts in sales when it is not cancelled, its condition is no bonus and
-- is meant for the sales reports, and its sale type is 4 or 5.
  AND COALESCE(C.STA_DEV_CANCEL, 'N') <> 'S'
  AND CP.BONIFICACAO = 'N' AND CP.INCLUI_REL_VENDAS = 'S'
  AND C.COD_TIP_VENDA IN (4, 5)
