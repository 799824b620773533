-- Cost per product in stock: boxes in stock, cost and sale totals and the margin that
-- the current price gives. A product without units per box or without cost gets
-- empty values where it would divide by zero.
SELECT P.COD_PRODUTO, P.DES_PRODUTO, P.QTD_UND_CX, P.MARGEM, P.VLR_CUE,
       P.VLR_CUE / NULLIF(P.QTD_UND_CX, 0) AS CUE_UNIT,
       P.VLR_PRC_VND_UNIT, F.NOM_FANTASIA, {{STOCK_COST}}
ORDER BY P.DES_PRODUTO
