-- The customers of one company and sales network.
{{CUSTOMER_REGISTER}}
WHERE CL.COD_EMP = :COD_EMP
  AND CL.COD_REDE = :COD_REDE
ORDER BY CL.NOM_RAZAO_SOCIAL
