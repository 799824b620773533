-- The boxes of an invoice item: the order item's units over the units per box.
PI.QTD_VENDA / NULLIF(P.QTD_UND_CX, 0)
