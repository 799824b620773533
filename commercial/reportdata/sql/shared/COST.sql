-- The cost of an invoice item: the cost per box times its boxes.
P.VLR_CUE * {{BOXES}}
