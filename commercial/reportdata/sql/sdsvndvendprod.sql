-- Sales of one product per company and seller in the period. Cancellation is read
-- from the item, so a cancelled item of a valid invoice stays out.
SELECT E.NOM_FANTASIA, C.COD_VENDEDOR, V.NOM_VENDEDOR, I.COD_PRODUTO, P.DES_PRODUTO, I.COD_EMP,
       SUM({{SALE_VALUE}}) AS TOTVND,
       SUM({{COST}}) AS TOTCUE,
       SUM({{BOXES}}) AS TOTQTDEVND
{{INVOICE_ITEMS}}
{{ORDER_ITEM_MATCH}}
JOIN PRODUTO P ON P.COD_EMP = I.COD_EMP AND P.COD_PRODUTO = I.COD_PRODUTO
JOIN EMPRESA E ON E.COD_EMP = I.COD_EMP
LEFT JOIN VENDEDOR V ON V.COD_EMP = C.COD_EMP AND V.COD_VENDEDOR = C.COD_VENDEDOR
-- "+ 0" keeps Firebird from starting at every invoice of the period: the items of one
-- product are far fewer, and their invoices are then read by key.
WHERE C.DAT_EMISSAO + 0 BETWEEN :dt_inicio AND :dt_fim
  AND I.COD_PRODUTO = :cod_prod
  AND COALESCE(I.STA_DEV_CANCEL, 'N') <> 'S'
  AND CP.BONIFICACAO = 'N' AND CP.INCLUI_REL_VENDAS = 'S'
  AND C.COD_TIP_VENDA IN (4, 5)
GROUP BY E.NOM_FANTASIA, C.COD_VENDEDOR, V.NOM_VENDEDOR, I.COD_PRODUTO, P.DES_PRODUTO, I.COD_EMP
ORDER BY V.NOM_VENDEDOR, P.DES_PRODUTO
