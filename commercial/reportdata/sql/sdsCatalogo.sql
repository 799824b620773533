-- The first product photo of the mobile system.
SELECT FIRST 1 F.ID, F.IMAGEM, F.DAT_CADASTRO, F.DAT_ALTERACAO
FROM VW_MB_FOTO_PRODUTO F
