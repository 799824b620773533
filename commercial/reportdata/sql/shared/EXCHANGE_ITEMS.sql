-- The invoice items of the period (:DT_INICIO to :DT_FIM) that match their order item,
-- of valid invoices with the payment condition :COD_COND, with product, company and
-- customer; the sale type does not count.
{{INVOICE_ITEMS}}
{{ORDER_ITEM_MATCH}}
JOIN PRODUTO P ON P.COD_EMP = I.COD_EMP AND P.COD_PRODUTO = I.COD_PRODUTO
JOIN EMPRESA E ON E.COD_EMP = I.COD_EMP
LEFT JOIN CLIENTE CL ON CL.COD_EMP = C.COD_EMP AND CL.COD_CLIENTE = C.COD_CLIENTE
WHERE C.DAT_EMISSAO BETWEEN :DT_INICIO AND :DT_FIM
  AND COALESCE(C.STA_DEV_CANCEL, 'N') <> 'S'
  AND C.COD_COND_PGTO = :COD_COND
