-- The order item an invoice item was sold from: same order, packaging and lot (no lot
-- counts as an empty one). Items without one are not counted.
JOIN PEDIDO_ITEM PI ON PI.COD_EMP = I.COD_EMP AND PI.COD_PEDIDO = I.COD_PEDIDO AND PI.COD_PROD_EMB = I.COD_PROD_EMB
                   AND COALESCE(PI.NUM_LOTE, '') = COALESCE(I.NUM_LOTE, '')
