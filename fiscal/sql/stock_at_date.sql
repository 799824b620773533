-- The stock at a date (:DATA): the daily stock rows of the first snapshot day after
-- the last snapshot day on or before the date, with a quantity above zero (a missing
-- quantity counts as zero). Empty when no snapshot lies on or before the date, or
-- none after that day. With daily snapshots this is the snapshot of the next day.
SELECT ED.DATA, ED.COD_PRODUTO, ED.QTD_ESTOQUE, ED.VLR_CUSTO
FROM ESTOQUE_DIARIO ED
WHERE ED.DATA = (SELECT MIN(F.DATA)
                 FROM ESTOQUE_DIARIO F
                 WHERE F.DATA > (SELECT MAX(L.DATA)
                                 FROM ESTOQUE_DIARIO L
                                 WHERE L.DATA <= :DATA))
  AND COALESCE(ED.QTD_ESTOQUE, 0) > 0
