-- Customers sent by the mobile app whose tax number is no customer's yet: the digits
-- of a stored number are read at the positions of its separators' layout.
SELECT M.ID, M.ID_CID, M.CNPJ_CPF, M.TIPO_CLIENTE, M.RAZAO, M.FANTASIA, M.LOUGRAD, M.NR, M.COMPLEMT, M.BAIRRO,
       M.UF, M.CIDADE, M.CEP, M.INC_ESTADUAL, M.FONE, M.CELULAR, M.IMAIL, M.DATA_CAD, M.ROTA, M.FLAG_NOVO,
       M.FLAG_ALTER, M.DATA_ALTER, M.CONTATO, M.VENDEDOR, M.TIP_CLIENTE, M.VLR_PRIMEIRA_COMPRA, M.OBS
FROM MB_CLIENTE M
WHERE NOT EXISTS (
    SELECT 1 FROM CLIENTE CL
    WHERE M.CNPJ_CPF = CASE WHEN CL.TIP_PESSOA = 'J'
                            THEN SUBSTRING(CL.COD_CNPJ_CIC FROM 1 FOR 2) || SUBSTRING(CL.COD_CNPJ_CIC FROM 4 FOR 3)
                                 || SUBSTRING(CL.COD_CNPJ_CIC FROM 8 FOR 3) || SUBSTRING(CL.COD_CNPJ_CIC FROM 12 FOR 4)
                                 || SUBSTRING(CL.COD_CNPJ_CIC FROM 17 FOR 2)
                            ELSE SUBSTRING(CL.COD_CNPJ_CIC FROM 1 FOR 3) || SUBSTRING(CL.COD_CNPJ_CIC FROM 5 FOR 3)
                                 || SUBSTRING(CL.COD_CNPJ_CIC FROM 9 FOR 3) || SUBSTRING(CL.COD_CNPJ_CIC FROM 13 FOR 2)
                       END)
