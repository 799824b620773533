-- Stored procedures of the shared database.
-- Every procedure runs in its caller's transaction, except the counter step of
-- PRC_GERA_NUM, which commits each number on its own.

CREATE EXCEPTION EXC_CONTADOR_OCUPADO
    'O contador de números está ocupado por outra estação; tente novamente.';
CREATE EXCEPTION EXC_PERIODO_INVALIDO 'Ano ou mês inválido.';
CREATE EXCEPTION EXC_PRODUTO_INEXISTENTE 'Produto não encontrado.';
CREATE EXCEPTION EXC_QUANTIDADE_INVALIDA 'Quantidade não informada.';
CREATE EXCEPTION EXC_PEDIDO_INEXISTENTE 'Pedido não encontrado.';

SET TERM ^ ;

-- Hands out the next number of a named counter and returns it (EXECUTE PROCEDURE);
-- a missing counter row is created and hands out 1.
-- The counter is advanced in an autonomous transaction: the number is used up at
-- once, whatever happens to the caller's work, and two workstations asking at the
-- same moment wait for each other and receive different numbers. When the caller's
-- own transaction has already changed the counter row it holds that row, so the
-- number is then taken inside the caller's transaction instead of waiting for it.
CREATE OR ALTER PROCEDURE PRC_GERA_NUM (
    COD_EMP   INTEGER,
    DESC_OPER VARCHAR(50))
RETURNS (
    NUMERO INTEGER)
AS
DECLARE VARIABLE TENTATIVAS INTEGER = 0;
DECLARE VARIABLE VERSAO BIGINT;
BEGIN
    SELECT RDB$RECORD_VERSION FROM CONTROLE_NUM
     WHERE COD_EMP = :COD_EMP AND DES_CODIGO = :DESC_OPER
      INTO :VERSAO;
    IF (VERSAO = CURRENT_TRANSACTION) THEN
    BEGIN
        UPDATE CONTROLE_NUM
           SET VLR_CODIGO = COALESCE(VLR_CODIGO, 0) + 1
         WHERE COD_EMP = :COD_EMP AND DES_CODIGO = :DESC_OPER
        RETURNING VLR_CODIGO INTO :NUMERO;
        EXIT;
    END

    NUMERO = NULL;
    WHILE (NUMERO IS NULL) DO
    BEGIN
        BEGIN
            IN AUTONOMOUS TRANSACTION DO
            BEGIN
                UPDATE CONTROLE_NUM
                   SET VLR_CODIGO = COALESCE(VLR_CODIGO, 0) + 1
                 WHERE COD_EMP = :COD_EMP AND DES_CODIGO = :DESC_OPER
                RETURNING VLR_CODIGO INTO :NUMERO;
                IF (ROW_COUNT = 0) THEN
                BEGIN
                    INSERT INTO CONTROLE_NUM (COD_EMP, DES_CODIGO, VLR_CODIGO)
                    VALUES (:COD_EMP, :DESC_OPER, 1);
                    NUMERO = 1;
                END
            END
            WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK,
                 GDSCODE UNIQUE_KEY_VIOLATION DO
            BEGIN
                -- Another workstation took a number meanwhile: ask again.
                NUMERO = NULL;
                TENTATIVAS = TENTATIVAS + 1;
                IF (TENTATIVAS >= 50) THEN
                    EXCEPTION EXC_CONTADOR_OCUPADO;
            END
        END
    END
END^

-- Lot-number upkeep, run each time the lot window opens. A lot number is the lot
-- counter followed by the month letter (A to L) and the two-digit year. The
-- family's rule: the counter "COD_LOTE" of company 1 never stays below the counter
-- part of a lot number already in use (lots written by other programs or restored
-- data), so that a new lot never repeats an existing number; a missing counter row
-- is created.
CREATE OR ALTER PROCEDURE PRC_ATU_NUMLOTE
AS
DECLARE VARIABLE MAIOR BIGINT;
BEGIN
    SELECT MAX(N) FROM (
        SELECT CAST(SUBSTRING(TRIM(COD_LOTE) FROM 1 FOR CHAR_LENGTH(TRIM(COD_LOTE)) - 3)
                    AS BIGINT) AS N
          FROM ORDEM_PRODUCAO
         WHERE TRIM(COD_LOTE) SIMILAR TO '[0-9]{1,9}[A-L][0-9]{2}'
        UNION ALL
        SELECT CAST(SUBSTRING(TRIM(COD_LOTE) FROM 1 FOR CHAR_LENGTH(TRIM(COD_LOTE)) - 3)
                    AS BIGINT)
          FROM ESTOQUE_LOTE_VENDA
         WHERE TRIM(COD_LOTE) SIMILAR TO '[0-9]{1,9}[A-L][0-9]{2}')
    INTO :MAIOR;
    MAIOR = COALESCE(MAIOR, 0);

    UPDATE CONTROLE_NUM
       SET VLR_CODIGO = :MAIOR
     WHERE COD_EMP = 1 AND DES_CODIGO = 'COD_LOTE'
       AND COALESCE(VLR_CODIGO, 0) < :MAIOR;
    IF (NOT EXISTS (SELECT 1 FROM CONTROLE_NUM
                     WHERE COD_EMP = 1 AND DES_CODIGO = 'COD_LOTE')) THEN
        INSERT INTO CONTROLE_NUM (COD_EMP, DES_CODIGO, VLR_CODIGO)
        VALUES (1, 'COD_LOTE', :MAIOR);
END^

-- Gives a quantity back to a product's stock (invoice cancellation). A product
-- that does not exist, or a missing quantity, is an error: nothing may pass as
-- returned to stock that was not.
CREATE OR ALTER PROCEDURE PRC_SOMA_ESTOQUE (
    COD_EMP     INTEGER,
    COD_PRODUTO INTEGER,
    QTD_ESTOQUE NUMERIC(15,3))
AS
BEGIN
    IF (QTD_ESTOQUE IS NULL) THEN
        EXCEPTION EXC_QUANTIDADE_INVALIDA;
    UPDATE PRODUTO
       SET QTD_EST = COALESCE(QTD_EST, 0) + :QTD_ESTOQUE
     WHERE COD_EMP = :COD_EMP AND COD_PRODUTO = :COD_PRODUTO;
    IF (ROW_COUNT = 0) THEN
        EXCEPTION EXC_PRODUTO_INEXISTENTE
            'Produto ' || COALESCE(CAST(:COD_PRODUTO AS VARCHAR(12)), '?') || ' não encontrado na empresa '
            || COALESCE(CAST(:COD_EMP AS VARCHAR(12)), '?') || '.';
END^

-- Moves an order to another load (delivery run) with that load's deliverer: the
-- order, its items, its invoices and its receivables.
CREATE OR ALTER PROCEDURE PRC_ALT_NUM_CARGA (
    COD_EMP            INTEGER,
    COD_PEDIDO         INTEGER,
    COD_NEW_CARGA      INTEGER,
    COD_NEW_ENTREGADOR INTEGER)
AS
BEGIN
    UPDATE PEDIDO_CAB
       SET COD_CARGA = :COD_NEW_CARGA, COD_ENTREGADOR = :COD_NEW_ENTREGADOR
     WHERE COD_EMP = :COD_EMP AND COD_PEDIDO = :COD_PEDIDO;
    IF (ROW_COUNT = 0) THEN
        EXCEPTION EXC_PEDIDO_INEXISTENTE
            'Pedido ' || COALESCE(CAST(:COD_PEDIDO AS VARCHAR(12)), '?') || ' não encontrado na empresa '
            || COALESCE(CAST(:COD_EMP AS VARCHAR(12)), '?') || '.';
    UPDATE PEDIDO_ITEM
       SET COD_CARGA = :COD_NEW_CARGA
     WHERE COD_EMP = :COD_EMP AND COD_PEDIDO = :COD_PEDIDO;
    UPDATE NOTA_CAB
       SET COD_CARGA = :COD_NEW_CARGA, COD_ENTREGADOR = :COD_NEW_ENTREGADOR
     WHERE COD_EMP = :COD_EMP AND COD_PEDIDO = :COD_PEDIDO;
    UPDATE CONTA_RECEBER
       SET COD_CARGA = :COD_NEW_CARGA
     WHERE COD_EMP = :COD_EMP AND COD_PEDIDO = :COD_PEDIDO;
END^

-- Recomputes the reserved quantity (QTD_A_FATURAR) of the products of one company:
-- the sum of QTD_VENDA of the items of its orders that are not cancelled, not
-- invoiced, not quotes (an empty ORCAMENTO counts as 'N') and whose sale type moves
-- stock. Only the given company's products are reset; the reserves of the other
-- companies stay as they are.
CREATE OR ALTER PROCEDURE PRC_RECALCULA_RESERVA (
    COD_EMP INTEGER)
AS
DECLARE VARIABLE PRODUTO INTEGER;
DECLARE VARIABLE RESERVA NUMERIC(18,3);
BEGIN
    UPDATE PRODUTO
       SET QTD_A_FATURAR = 0
     WHERE COD_EMP = :COD_EMP AND QTD_A_FATURAR IS DISTINCT FROM 0;

    FOR SELECT I.COD_PRODUTO, SUM(I.QTD_VENDA)
          FROM PEDIDO_CAB C
          JOIN PEDIDO_ITEM I ON I.COD_EMP = C.COD_EMP AND I.COD_PEDIDO = C.COD_PEDIDO
          JOIN TIP_VENDA T ON T.COD_TIP_VENDA = C.COD_TIP_VENDA
         WHERE C.COD_EMP = :COD_EMP
           AND C.STA_CANCELADO = 'N'
           AND C.SIT_FATURADO = 'N'
           AND COALESCE(TRIM(C.ORCAMENTO), '') IN ('N', '')
           AND T.MOVIMENTA_ESTOQUE = 'S'
         GROUP BY I.COD_PRODUTO
          INTO :PRODUTO, :RESERVA
    DO
        UPDATE PRODUTO
           SET QTD_A_FATURAR = COALESCE(:RESERVA, 0)
         WHERE COD_EMP = :COD_EMP AND COD_PRODUTO = :PRODUTO;
END^

-- The outgoing invoice items of a period that count as sales: the invoice is not
-- cancelled, its payment condition is no bonus and counts in the sales reports,
-- its sale type is 4 or 5. The sale value of an item is quantity times table price
-- less discount. The boxes are those of the matching order item (same company,
-- order, product packaging and lot, an absent lot counting as empty) divided by the
-- product's units per box, the cost is the product's box cost times those boxes;
-- both are empty for an item without a matching order item.
CREATE OR ALTER PROCEDURE PRC_VENDA_ITENS (
    DAT_INICIO DATE,
    DAT_FIM    DATE)
RETURNS (
    COD_EMP      INTEGER,
    COD_PRODUTO  INTEGER,
    COD_VENDEDOR INTEGER,
    VLR_VENDA    NUMERIC(18,4),
    QTD_CAIXAS   NUMERIC(18,4),
    VLR_CUSTO    NUMERIC(18,4))
AS
DECLARE VARIABLE QTD_PEDIDO NUMERIC(18,3);
DECLARE VARIABLE UND_CX NUMERIC(15,3);
DECLARE VARIABLE CUE NUMERIC(15,3);
BEGIN
    FOR SELECT I.COD_EMP, I.COD_PRODUTO, C.COD_VENDEDOR,
               CAST(I.QTD_VENDA * (I.VLR_PRC_TABELA - COALESCE(I.VLR_DESC, 0))
                    AS NUMERIC(18,4)),
               (SELECT SUM(PI.QTD_VENDA) FROM PEDIDO_ITEM PI
                 WHERE PI.COD_EMP = I.COD_EMP AND PI.COD_PEDIDO = I.COD_PEDIDO
                   AND PI.COD_PROD_EMB = I.COD_PROD_EMB
                   AND COALESCE(PI.NUM_LOTE, '') = COALESCE(I.NUM_LOTE, '')),
               P.QTD_UND_CX, P.VLR_CUE
          FROM NOTA_CAB C
          JOIN NOTA_ITENS I ON I.COD_EMP = C.COD_EMP
                           AND I.COD_NOTA_FISCAL = C.COD_NOTA_FISCAL
                           AND I.COD_SERIE = C.COD_SERIE
          JOIN COND_PGTO G ON G.COD_COND_PGTO = C.COD_COND_PGTO
          LEFT JOIN PRODUTO P ON P.COD_EMP = I.COD_EMP AND P.COD_PRODUTO = I.COD_PRODUTO
         WHERE C.DAT_EMISSAO BETWEEN :DAT_INICIO AND :DAT_FIM
           AND C.STA_DEV_CANCEL IS DISTINCT FROM 'S'
           AND G.BONIFICACAO = 'N' AND G.INCLUI_REL_VENDAS = 'S'
           AND C.COD_TIP_VENDA IN (4, 5)
          INTO :COD_EMP, :COD_PRODUTO, :COD_VENDEDOR, :VLR_VENDA, :QTD_PEDIDO, :UND_CX, :CUE
    DO
    BEGIN
        QTD_CAIXAS = NULL;
        VLR_CUSTO = NULL;
        IF (QTD_PEDIDO IS NOT NULL AND UND_CX > 0) THEN
        BEGIN
            QTD_CAIXAS = CAST(QTD_PEDIDO AS NUMERIC(18,4)) / UND_CX;
            VLR_CUSTO = COALESCE(CUE, 0) * QTD_CAIXAS;
        END
        SUSPEND;
    END
END^

-- Monthly rebuild of HIST_PRODUTO, the family's rule. The four procedures are run in
-- this order for a year COD_ANO and month COD_MES with the period DAT_ATUAL to
-- DAT_FIM, whose figures go into that month's columns:
--   PRC_HIST_PRODUTO         makes sure every product has its row for the year;
--   PRC_HIST_PRODUTO_2       last entry: the latest day up to DAT_FIM on which the
--                            product came in on a valid incoming invoice, and the
--                            units that came in that day;
--   PRC_HIST_PRODUTO_VEND    the month's boxes (QTD_MESn) and sales value (VND_MESn)
--                            of the items that count as sales (PRC_VENDA_ITENS) and
--                            have their order item;
--   PRC_HIST_PRODUTO_VEND_2  the month's cost of those boxes (FAT_MESn).
-- Each one first makes sure the rows exist and replaces its own figures, so running
-- a month again gives the same result.
CREATE OR ALTER PROCEDURE PRC_HIST_PRODUTO (
    COD_ANO   INTEGER,
    COD_MES   INTEGER,
    DAT_ATUAL DATE,
    DAT_FIM   DATE)
AS
BEGIN
    IF (COD_ANO IS NULL OR COD_MES IS NULL OR COD_MES NOT BETWEEN 1 AND 12) THEN
        EXCEPTION EXC_PERIODO_INVALIDO;
    INSERT INTO HIST_PRODUTO (COD_EMP, COD_ANO, COD_PRODUTO)
    SELECT P.COD_EMP, :COD_ANO, P.COD_PRODUTO
      FROM PRODUTO P
     WHERE NOT EXISTS (SELECT 1 FROM HIST_PRODUTO H
                        WHERE H.COD_EMP = P.COD_EMP AND H.COD_ANO = :COD_ANO
                          AND H.COD_PRODUTO = P.COD_PRODUTO);
END^

CREATE OR ALTER PROCEDURE PRC_HIST_PRODUTO_2 (
    COD_ANO   INTEGER,
    COD_MES   INTEGER,
    DAT_ATUAL DATE,
    DAT_FIM   DATE)
AS
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE PRODUTO INTEGER;
DECLARE VARIABLE DIA DATE;
DECLARE VARIABLE QTD NUMERIC(18,3);
DECLARE VARIABLE ANTERIOR VARCHAR(30) = '';
BEGIN
    EXECUTE PROCEDURE PRC_HIST_PRODUTO (:COD_ANO, :COD_MES, :DAT_ATUAL, :DAT_FIM);
    -- Entry days newest first: the first row of each product is its last entry.
    FOR SELECT I.COD_EMP, I.COD_PRODUTO, C.DAT_ENTRADA, SUM(I.QTD_COMPRA)
          FROM NOTA_CAB_ENT C
          JOIN NOTA_ITENS_ENT I ON I.COD_EMP = C.COD_EMP
                               AND I.COD_NOTA_FISCAL = C.COD_NOTA_FISCAL
                               AND I.COD_SERIE = C.COD_SERIE
                               AND I.COD_FORNECEDOR = C.COD_FORNECEDOR
         WHERE C.STA_DEV_CANCEL IS DISTINCT FROM 'S' AND C.DAT_ENTRADA <= :DAT_FIM
           AND I.COD_PRODUTO IS NOT NULL
         GROUP BY I.COD_EMP, I.COD_PRODUTO, C.DAT_ENTRADA
         ORDER BY I.COD_EMP, I.COD_PRODUTO, C.DAT_ENTRADA DESC
          INTO :EMP, :PRODUTO, :DIA, :QTD
    DO
    BEGIN
        IF (EMP || '/' || PRODUTO <> ANTERIOR) THEN
            UPDATE HIST_PRODUTO
               SET DAT_ULT_ENTRADA = :DIA, QTD_ULT_ENTRADA = :QTD
             WHERE COD_EMP = :EMP AND COD_ANO = :COD_ANO AND COD_PRODUTO = :PRODUTO;
        ANTERIOR = EMP || '/' || PRODUTO;
    END
END^

CREATE OR ALTER PROCEDURE PRC_HIST_PRODUTO_VEND (
    COD_ANO   INTEGER,
    COD_MES   INTEGER,
    DAT_ATUAL DATE,
    DAT_FIM   DATE)
AS
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE PRODUTO INTEGER;
DECLARE VARIABLE CAIXAS NUMERIC(18,4);
DECLARE VARIABLE VENDA NUMERIC(18,4);
BEGIN
    EXECUTE PROCEDURE PRC_HIST_PRODUTO (:COD_ANO, :COD_MES, :DAT_ATUAL, :DAT_FIM);
    -- COD_MES is checked to be 1 to 12 above, so it may name the month's columns.
    EXECUTE STATEMENT ('UPDATE HIST_PRODUTO SET QTD_MES' || COD_MES || ' = 0, VND_MES'
                       || COD_MES || ' = 0 WHERE COD_ANO = ?') (:COD_ANO);
    FOR SELECT COD_EMP, COD_PRODUTO, SUM(QTD_CAIXAS), SUM(VLR_VENDA)
          FROM PRC_VENDA_ITENS (:DAT_ATUAL, :DAT_FIM)
         WHERE QTD_CAIXAS IS NOT NULL
         GROUP BY COD_EMP, COD_PRODUTO
          INTO :EMP, :PRODUTO, :CAIXAS, :VENDA
    DO
        EXECUTE STATEMENT ('UPDATE HIST_PRODUTO SET QTD_MES' || COD_MES || ' = ?, VND_MES'
                           || COD_MES || ' = ? WHERE COD_EMP = ? AND COD_ANO = ? AND COD_PRODUTO = ?')
            (:CAIXAS, :VENDA, :EMP, :COD_ANO, :PRODUTO);
END^

CREATE OR ALTER PROCEDURE PRC_HIST_PRODUTO_VEND_2 (
    COD_ANO   INTEGER,
    COD_MES   INTEGER,
    DAT_ATUAL DATE,
    DAT_FIM   DATE)
AS
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE PRODUTO INTEGER;
DECLARE VARIABLE CUSTO NUMERIC(18,4);
BEGIN
    EXECUTE PROCEDURE PRC_HIST_PRODUTO (:COD_ANO, :COD_MES, :DAT_ATUAL, :DAT_FIM);
    EXECUTE STATEMENT ('UPDATE HIST_PRODUTO SET FAT_MES' || COD_MES || ' = 0 WHERE COD_ANO = ?')
        (:COD_ANO);
    FOR SELECT COD_EMP, COD_PRODUTO, SUM(VLR_CUSTO)
          FROM PRC_VENDA_ITENS (:DAT_ATUAL, :DAT_FIM)
         WHERE QTD_CAIXAS IS NOT NULL
         GROUP BY COD_EMP, COD_PRODUTO
          INTO :EMP, :PRODUTO, :CUSTO
    DO
        EXECUTE STATEMENT ('UPDATE HIST_PRODUTO SET FAT_MES' || COD_MES
                           || ' = ? WHERE COD_EMP = ? AND COD_ANO = ? AND COD_PRODUTO = ?')
            (:CUSTO, :EMP, :COD_ANO, :PRODUTO);
END^

-- Monthly rebuild of COMISSAO_VENDEDOR, the family's rule: for the calendar month
-- MES of the year ANO, one row per seller and product that the seller sold in that
-- month (invoice items that count as sales, PRC_VENDA_ITENS), carrying the product's
-- commission percentage of COMISSAO_GRUPO; a product without a commission entry gets
-- no row and so earns no commission. The month's rows are replaced; COD_USUARIO and
-- the day of the rebuild are kept with them.
CREATE OR ALTER PROCEDURE PRC_COMISSAO_VENDEDOR_2 (
    COD_USUARIO INTEGER,
    ANO         INTEGER,
    MES         INTEGER)
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE FIM DATE;
BEGIN
    IF (ANO IS NULL OR MES IS NULL OR MES NOT BETWEEN 1 AND 12 OR ANO NOT BETWEEN 1 AND 9999) THEN
        EXCEPTION EXC_PERIODO_INVALIDO;
    INICIO = CAST(ANO || '-' || MES || '-1' AS DATE);
    FIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO INICIO));

    DELETE FROM COMISSAO_VENDEDOR WHERE COD_ANO = :ANO AND COD_MES = :MES;
    INSERT INTO COMISSAO_VENDEDOR
        (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO, COD_USUARIO, DAT_ATUALIZACAO)
    SELECT :ANO, :MES, V.COD_VENDEDOR, V.COD_PRODUTO, MAX(G.PER_COMISSAO), :COD_USUARIO,
           CURRENT_DATE
      FROM (SELECT DISTINCT COD_EMP, COD_VENDEDOR, COD_PRODUTO
              FROM PRC_VENDA_ITENS (:INICIO, :FIM)) V
      JOIN COMISSAO_GRUPO G ON G.COD_EMP = V.COD_EMP AND G.COD_PRODUTO = V.COD_PRODUTO
     WHERE V.COD_VENDEDOR IS NOT NULL AND V.COD_PRODUTO IS NOT NULL
     GROUP BY V.COD_VENDEDOR, V.COD_PRODUTO;
END^

SET TERM ; ^
