-- Commissions per seller and company in the period: the items that have a
-- commission percentage for their product, seller and month. PERC is the average
-- percentage over the items with a value.
SELECT CV.COD_VENDEDOR, V.NOM_VENDEDOR, E.NOM_FANTASIA,
       {{COMMISSION_SUMS}}
{{INVOICE_ITEMS}}
{{COMMISSION_ROW}}
JOIN EMPRESA E ON E.COD_EMP = I.COD_EMP
LEFT JOIN VENDEDOR V ON V.COD_EMP = I.COD_EMP AND V.COD_VENDEDOR = CV.COD_VENDEDOR
WHERE C.DAT_EMISSAO BETWEEN :DT_INICIO AND :DT_FIM
{{SALES_CRITERION}}
GROUP BY CV.COD_VENDEDOR, V.NOM_VENDEDOR, E.NOM_FANTASIA
ORDER BY V.NOM_VENDEDOR
