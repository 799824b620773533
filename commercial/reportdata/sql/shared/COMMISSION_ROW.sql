-- The seller's commission percentage for the item's product in the invoice's month.
JOIN COMISSAO_VENDEDOR CV ON CV.COD_PRODUTO = I.COD_PRODUTO AND CV.COD_VENDEDOR = C.COD_VENDEDOR
                         AND CV.COD_ANO = EXTRACT(YEAR FROM C.DAT_EMISSAO)
                         AND CV.COD_MES = EXTRACT(MONTH FROM C.DAT_EMISSAO)
