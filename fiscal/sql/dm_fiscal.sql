-- Statements of the fiscal data module, by component name.

-- [sdsApICMSEnt]
-- Incoming invoices entered in the period, whatever their status, by operation code.
-- An item belongs to its invoice by the whole key: numbers repeat between companies,
-- series and suppliers.
SELECT I.COD_CFOP,
       CAST(SUM(I.VLR_TOTAL) AS NUMERIC(18,3)) AS VL_OPR,
       CAST(SUM(ROUND(I.VLR_BASE_ICMS, 2)) AS NUMERIC(18,3)) AS VLR_BASE_ICMS,
       CAST(SUM(I.VLR_ICMS) AS NUMERIC(18,3)) AS VLR_ICMS,
       CAST(SUM(I.VLR_TOTAL - I.VLR_BASE_ICMS) AS DOUBLE PRECISION) AS VL_RED_BC,
       CAST(SUM(I.VLR_IPI) AS NUMERIC(18,2)) AS VLR_IPI
  FROM NOTA_CAB_ENT N
  JOIN NOTA_ITENS_ENT I ON I.COD_EMP = N.COD_EMP AND I.COD_NOTA_FISCAL = N.COD_NOTA_FISCAL
                       AND I.COD_SERIE = N.COD_SERIE AND I.COD_FORNECEDOR = N.COD_FORNECEDOR
 WHERE N.DAT_ENTRADA BETWEEN :dtinicial AND :dtfinal
 GROUP BY I.COD_CFOP

-- [sdsApICMSSai]
-- Valid electronic invoices (series 01) issued in the period, by operation code.
SELECT I.COD_CFOP,
       CAST(SUM(I.VLR_INDENIZACAO * I.QTD_VENDA) AS DOUBLE PRECISION) AS VL_OPR,
       CAST(SUM(ROUND(I.VLR_BASE_ICMS, 2)) AS NUMERIC(18,2)) AS VLR_BASE_ICMS,
       CAST(SUM(I.VLR_ICMS) AS NUMERIC(18,2)) AS VLR_ICMS,
       CAST(SUM(I.VLR_INDENIZACAO * I.QTD_VENDA - I.VLR_BASE_ICMS) AS DOUBLE PRECISION) AS VL_RED_BC,
       SUM(I.VLR_IPI) AS VLR_IPI
  FROM NOTA_ITENS I
 WHERE I.COD_SERIE = '01'
   AND I.COD_NOTA_FISCAL IN (SELECT N.COD_NOTA_FISCAL FROM NOTA_CAB N
                              WHERE N.COD_SERIE = '01' AND N.STA_DEV_CANCEL = 'N'
                                AND N.DAT_EMISSAO BETWEEN :dtinicial AND :dtfinal)
 GROUP BY I.COD_CFOP
