-- The sale value of an invoice item.
I.QTD_VENDA * (I.VLR_PRC_TABELA - COALESCE(I.VLR_DESC, 0))
