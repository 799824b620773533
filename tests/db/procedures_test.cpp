/*
 * Runs single stored procedures of the schema on rows each test inserts itself: the number counter
 * PRC_GERA_NUM, lot-counter upkeep, stock return, load transfer and reserve recalculation.
 * takeNumber calls the counter through a prepared EXECUTE PROCEDURE and returns -1 on failure,
 * optionally passing out the error text; counter reads the stored value back. The counter cases
 * cover an existing, empty or missing row, a number kept after the caller rolls back, the caller's
 * own uncommitted update, and two connections on separate threads. Table-driven cases clear or
 * vary the data and carry their description into each failure message.
 */
#include "platform/data/Connection.h"
#include "tests/db/DbFixture.h"

#include <QSet>
#include <QUuid>
#include <thread>

namespace {

// The number a counter hands out, as the data layer takes it.
int takeNumber(QSqlDatabase &db, int company, const QString &key, QString *error = nullptr)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("EXECUTE PROCEDURE PRC_GERA_NUM(?, ?)"));
    q.addBindValue(company);
    q.addBindValue(key);
    // A failed call and a call that returns no row both give -1. The error text is written only
    // when the caller passes a place for it.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

} // namespace

class ProceduresTest : public DbFixture
{
protected:
    void SetUp() override { open(quorin::test::Template::Schema); }

    // The key is put inside quotes in the SQL, so it must contain no quote.
    QVariant counter(int company, const QString &key)
    {
        return scalar(QStringLiteral("SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE COD_EMP = %1 "
                                     "AND DES_CODIGO = '%2'").arg(company).arg(key));
    }
};

TEST_F(ProceduresTest, CounterHandsOutTheNextNumberAndKeepsIt)
{
    execAll({"INSERT INTO CONTROLE_NUM VALUES (1, 'COD_RHP', 41)",
             "INSERT INTO CONTROLE_NUM VALUES (1, 'COD_LOTE', NULL)",
             "INSERT INTO CONTROLE_NUM VALUES (2, 'COD_AGENDA', 500)"});
    const struct {
        const char *key;
        int first;
    } cases[] = {
        {"COD_RHP", 42},   // an existing counter
        {"COD_LOTE", 1},   // a counter without a value
        {"COD_AGENDA", 1}, // only another company has this counter: a row is created
    };
    // Each key is taken twice in a row. The second number is the first plus one and is also the
    // value left in the row.
    for (const auto &c : cases) {
        EXPECT_EQ(takeNumber(m_db, 1, c.key), c.first) << c.key;
        EXPECT_EQ(takeNumber(m_db, 1, c.key), c.first + 1) << c.key;
        EXPECT_EQ(counter(1, c.key).toInt(), c.first + 1) << c.key;
    }
    // Taking COD_AGENDA for company 1 created a new row and left company 2's 500 alone.
    EXPECT_EQ(counter(2, "COD_AGENDA").toInt(), 500);
}

TEST_F(ProceduresTest, CounterNumberStaysTakenWhenTheCallerRollsBack)
{
    exec("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_PEDIDO', 10)");
    ASSERT_TRUE(m_db.transaction());
    EXPECT_EQ(takeNumber(m_db, 1, "COD_PEDIDO"), 11);
    ASSERT_TRUE(m_db.rollback());
    // 12, not 11: the number handed out inside the rolled-back transaction is not returned to the
    // counter.
    EXPECT_EQ(takeNumber(m_db, 1, "COD_PEDIDO"), 12);
}

TEST_F(ProceduresTest, CounterChangedByTheCallersOwnTransactionDoesNotWaitForItself)
{
    exec("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_PP', 7)");
    ASSERT_TRUE(m_db.transaction());
    exec("UPDATE CONTROLE_NUM SET VLR_CODIGO = 20 WHERE COD_EMP = 1 AND DES_CODIGO = 'COD_PP'");
    // The caller's uncommitted 20 is the base, so the call gives 21 instead of blocking on its own
    // row lock. The commit then stores 21.
    EXPECT_EQ(takeNumber(m_db, 1, "COD_PP"), 21);
    ASSERT_TRUE(m_db.commit());
    EXPECT_EQ(counter(1, "COD_PP").toInt(), 21);
}

TEST_F(ProceduresTest, TwoWorkstationsNeverReceiveTheSameNumber)
{
    exec("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_ORDEM_PRODUCAO', 0)");
    constexpr int perStation = 150;
    QList<int> numbers[2];
    QString errors[2];
    // Each thread opens its own connection under a unique name, because a Qt database connection
    // may only be used in the thread that created it. removeDatabase runs after the block has
    // destroyed db.
    auto station = [&](int index) {
        const QString name = QStringLiteral("station-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open(name, m_path);
            // Stops at the first error, so one failure is reported once and the thread does not go
            // on calling.
            for (int i = 0; i < perStation && errors[index].isEmpty(); ++i)
                numbers[index] << takeNumber(db, 1, QStringLiteral("COD_ORDEM_PRODUCAO"), &errors[index]);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    first.join();
    second.join();

    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    QSet<int> all;
    for (const auto &list : numbers)
        for (int n : list)
            all.insert(n);
    // 300 distinct values that together cover 1 to 300 mean no duplicates and no gaps between the
    // two stations. The counter ends at the last number.
    EXPECT_EQ(all.size(), 2 * perStation);
    for (int n = 1; n <= 2 * perStation; ++n)
        EXPECT_TRUE(all.contains(n)) << n;
    EXPECT_EQ(counter(1, "COD_ORDEM_PRODUCAO").toInt(), 2 * perStation);
}

TEST_F(ProceduresTest, LotUpkeepKeepsTheCounterAboveEveryLotInUse)
{
    const struct {
        const char *state;
        QStringList lots; // lot numbers on production orders
        QStringList soldLots;
        QVariant before; // the counter before; invalid: no counter row
        int after;
    } cases[] = {
        {"a lot above the counter", {"1234F17", "15G17", "G"}, {}, 1000, 1234},
        {"the counter already ahead", {"1234F17"}, {}, 2000, 2000},
        {"no counter row", {"77A26"}, {}, QVariant(), 77},
        {"a lot only in the finished-lot stock", {"12B26"}, {"300C26"}, 20, 300},
        {"no lot numbered yet", {"G"}, {}, QVariant(), 0},
        {"texts that are no lot numbers", {"ABC", "12X26", "A12B26"}, {}, 5, 5},
    };
    for (const auto &c : cases) {
        // Each case starts from empty orders, finished-lot stock and counters, so no earlier case
        // leaks in.
        execAll({"DELETE FROM ORDEM_PRODUCAO", "DELETE FROM ESTOQUE_LOTE_VENDA",
                 "DELETE FROM CONTROLE_NUM"});
        int row = 0;
        // Each lot goes on its own production order, numbered from 1, with every other column
        // fixed.
        for (const QString &lot : c.lots)
            exec(QStringLiteral("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, "
                                "COD_PROD_MATPRI, NUM_LOTE_MATPRIM, SITUACAO, STATUS, COD_PP, "
                                "COD_RHP, COD_LOTE, SITUACAO_LAUDO) VALUES ('%1', 1, 2, 'X', "
                                "'ABERTA', 1, 'P', 'R', '%2', 'G')").arg(++row).arg(lot));
        for (const QString &lot : c.soldLots)
            exec(QStringLiteral("INSERT INTO ESTOQUE_LOTE_VENDA (COD_LOTE, COD_PRODUTO, QTD_EST) "
                                "VALUES ('%1', 1, 10)").arg(lot));
        // An invalid before means the case runs with no counter row at all.
        if (c.before.isValid())
            exec(QStringLiteral("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_LOTE', %1)").arg(c.before.toInt()));

        exec("EXECUTE PROCEDURE PRC_ATU_NUMLOTE");
        // Expected results: 1234F17 lifts 1000 to 1234, a counter of 2000 already ahead stays,
        // 77A26 creates a row at 77, and a finished-stock lot 300C26 outweighs 12B26. With only G
        // and no row the counter reads 0, and ABC, 12X26 and A12B26 leave 5 as it was.
        EXPECT_EQ(counter(1, "COD_LOTE").toInt(), c.after) << c.state;
    }
}

TEST_F(ProceduresTest, StockReturnAddsToTheProductOfTheCompany)
{
    execAll({"INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_EST) VALUES (1, 10, 5.5)",
             "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_EST) VALUES (2, 10, 100)",
             "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_EST) VALUES (1, 20, NULL)"});
    // Adds to company 1's product only: 5.5 + 2.25 = 7.75, and a NULL stock plus 48 gives 48.
    exec("EXECUTE PROCEDURE PRC_SOMA_ESTOQUE(1, 10, 2.25)");
    exec("EXECUTE PROCEDURE PRC_SOMA_ESTOQUE(1, 20, 48)");
    EXPECT_EQ(text("SELECT QTD_EST FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), "7.75");
    EXPECT_EQ(text("SELECT QTD_EST FROM PRODUTO WHERE COD_EMP = 2 AND COD_PRODUTO = 10"), "100");
    EXPECT_EQ(text("SELECT QTD_EST FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 20"), "48");

    // Nothing may pass as returned to stock that was not.
    EXPECT_TRUE(failure("EXECUTE PROCEDURE PRC_SOMA_ESTOQUE(1, 99, 1)").contains("EXC_PRODUTO_INEXISTENTE"));
    // Product 20 exists for company 1 only, so company 2 must raise the same error as an unknown
    // product.
    EXPECT_TRUE(failure("EXECUTE PROCEDURE PRC_SOMA_ESTOQUE(2, 20, 1)").contains("EXC_PRODUTO_INEXISTENTE"));
    EXPECT_TRUE(failure("EXECUTE PROCEDURE PRC_SOMA_ESTOQUE(1, 10, NULL)").contains("EXC_QUANTIDADE_INVALIDA"));
    // The three failed calls left product 10 at 7.75.
    EXPECT_EQ(text("SELECT QTD_EST FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), "7.75");
}

TEST_F(ProceduresTest, LoadTransferMovesTheOrderItsInvoiceAndReceivables)
{
    execAll({
        "INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CARGA, COD_ENTREGADOR) VALUES (1, 500, 10, 1)",
        "INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CARGA, COD_ENTREGADOR) VALUES (1, 501, 10, 1)",
        "INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CARGA, COD_ENTREGADOR) VALUES (2, 500, 10, 1)",
        "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_CARGA) VALUES (1, 500, 10)",
        "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_CARGA) VALUES (1, 500, 10)",
        "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_CARGA) VALUES (1, 501, 10)",
        "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO, COD_CARGA, COD_ENTREGADOR) "
        "VALUES (1, 70, '01', 500, 10, 1)",
        "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PEDIDO, COD_CARGA, COD_ENTREGADOR) "
        "VALUES (2, 70, '01', 500, 10, 1)",
        "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_PEDIDO, COD_CARGA) "
        "VALUES (1, 70, 1, 5, 500, 10)",
        "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_PEDIDO, COD_CARGA) "
        "VALUES (1, 70, 2, 5, 500, 10)",
    });
    // Moves company 1's order 500 to load 20 and deliverer 3. Header, invoice, both items and both
    // receivables must follow.
    exec("EXECUTE PROCEDURE PRC_ALT_NUM_CARGA(1, 500, 20, 3)");

    EXPECT_EQ(text("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM PEDIDO_CAB WHERE COD_EMP = 1 AND COD_PEDIDO = 500"), "20/3");
    EXPECT_EQ(text("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM NOTA_CAB WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 70"), "20/3");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE COD_EMP = 1 AND COD_PEDIDO = 500 AND COD_CARGA = 20").toInt(), 2);
    // Only company 1 has receivables, so this count needs no company filter.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CONTA_RECEBER WHERE COD_PEDIDO = 500 AND COD_CARGA = 20").toInt(), 2);
    // Other orders of the old load and the other company's order stay where they are.
    EXPECT_EQ(text("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM PEDIDO_CAB WHERE COD_EMP = 1 AND COD_PEDIDO = 501"), "10/1");
    EXPECT_EQ(text("SELECT COD_CARGA FROM PEDIDO_ITEM WHERE COD_EMP = 1 AND COD_PEDIDO = 501"), "10");
    EXPECT_EQ(text("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM PEDIDO_CAB WHERE COD_EMP = 2"), "10/1");
    EXPECT_EQ(text("SELECT COD_CARGA || '/' || COD_ENTREGADOR FROM NOTA_CAB WHERE COD_EMP = 2"), "10/1");

    // An unknown order must raise EXC_PEDIDO_INEXISTENTE.
    EXPECT_TRUE(failure("EXECUTE PROCEDURE PRC_ALT_NUM_CARGA(1, 999, 20, 3)").contains("EXC_PEDIDO_INEXISTENTE"));
}

TEST_F(ProceduresTest, ReserveCountsOpenStockOrdersOfTheGivenCompanyOnly)
{
    execAll({"INSERT INTO TIP_VENDA (COD_TIP_VENDA, MOVIMENTA_ESTOQUE) VALUES (4, 'S')",
             "INSERT INTO TIP_VENDA (COD_TIP_VENDA, MOVIMENTA_ESTOQUE) VALUES (6, 'N')",
             "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_A_FATURAR) VALUES (1, 10, 999)",
             "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_A_FATURAR) VALUES (1, 20, 5)",
             "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_A_FATURAR) VALUES (2, 10, 77)"});
    // Each order holds one item of product 10 with its own power of two as quantity,
    // so the reserve shows which orders were counted.
    const struct {
        const char *order;
        int company;
        const char *cancelled;
        const char *invoiced;
        const char *quote; // SQL literal
        int saleType;
        bool counts;
    } cases[] = {
        {"open order", 1, "N", "N", "'N'", 4, true},
        {"cancelled", 1, "S", "N", "'N'", 4, false},
        {"invoiced", 1, "N", "S", "'N'", 4, false},
        {"quote", 1, "N", "N", "'S'", 4, false},
        {"empty quote flag", 1, "N", "N", "''", 4, true},
        {"missing quote flag", 1, "N", "N", "NULL", 4, true},
        {"sale type that does not move stock", 1, "N", "N", "'N'", 6, false},
        {"order of another company", 2, "N", "N", "'N'", 4, false},
    };
    int order = 0;
    int expected = 0;
    for (const auto &c : cases) {
        // Quantities run 1, 2, 4 up to 128, and the order numbers run from 1. Each order's
        // quantity is a separate bit, so the reserve sum shows exactly which orders counted. The
        // counted ones are the open order and the empty and missing quote flags: 1 + 16 + 32 = 49.
        const int quantity = 1 << order;
        ++order;
        exec(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, STA_CANCELADO, SIT_FATURADO, "
                            "ORCAMENTO, COD_TIP_VENDA) VALUES (%1, %2, '%3', '%4', %5, %6)")
                 .arg(c.company).arg(order).arg(c.cancelled, c.invoiced, c.quote).arg(c.saleType));
        exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, QTD_VENDA) "
                            "VALUES (%1, %2, 10, %3)").arg(c.company).arg(order).arg(quantity));
        if (c.counts)
            expected += quantity;
    }
    // Recomputes company 1 only. Product 10's stored 999 must become 49, and product 20, with no
    // order items, drops from 5 to 0.
    exec("EXECUTE PROCEDURE PRC_RECALCULA_RESERVA(1)");

    EXPECT_EQ(scalar("SELECT QTD_A_FATURAR FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 10").toInt(), expected);
    EXPECT_EQ(scalar("SELECT QTD_A_FATURAR FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 20").toInt(), 0);
    // The other company keeps its reserve: only the given company is recomputed.
    EXPECT_EQ(scalar("SELECT QTD_A_FATURAR FROM PRODUTO WHERE COD_EMP = 2 AND COD_PRODUTO = 10").toInt(), 77);
}
