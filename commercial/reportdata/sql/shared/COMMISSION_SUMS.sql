-- The commission, the sale value and the average commission percentage of the items
-- that have a value.
SUM(CAST({{SALE_VALUE}} AS NUMERIC(18, 4))
           * CV.PER_COMISSAO / 100) AS COMISSAO,
       SUM({{SALE_VALUE}}) AS VNDTOT,
       AVG(CASE WHEN I.VLR_PRC_TABELA * I.QTD_VENDA <> 0 THEN CV.PER_COMISSAO END) AS PERC
