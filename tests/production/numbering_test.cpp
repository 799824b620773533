/*
 * Checks how production orders are numbered step by step. It first tests the pure formatting of
 * plan, RHP and lot numbers and of the expiry date. It then drives OrderNumbering on a live data
 * module, walking saved planned orders through plan, RHP and lot. Numbering builds a TdmProducao
 * after the planning fixture's rows exist and hands its connection, plus a generator backed by
 * GeraNumero, to each OrderNumbering. A step whose rows have already moved throws StaleStepError
 * and writes nothing, while the number it drew stays spent.
 */
#include "production/numbering/OrderNumbering.h"
#include "production/numbering/OrderNumbers.h"
#include "tests/production/PlanningFixture.h"

using namespace quorin::production;

class Numbering : public PlanningFixture
{
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        // Built after the base SetUp has written the settings, so it opens the fixture's database.
        module = std::make_unique<TdmProducao>();
        moduleDb = module->SQLCntBanco().database();
    }
    void TearDown() override
    {
        // The module is released first, while the database its connection uses still exists.
        module.reset();
        PlanningFixture::TearDown();
    }

    OrderNumbering numbering() const
    {
        // Returns a new OrderNumbering on each call. The generator captures this, so the object
        // must not outlive the fixture.
        return OrderNumbering(moduleDb, [this](const QString &key) { return module->GeraNumero(key); });
    }

    // The order numbers a list of the data module holds.
    QStringList listed(const QString &cds, const QString &param = {}, const QString &value = {})
    {
        // Closing and reopening makes the list read the database afresh. The query's name is the
        // dataset's with "cds" replaced by "sqlds", e.g. cdsGerarRHP and sqldsGerarRHP.
        quorin::data::ClientDataSet &list = module->cds(cds);
        list.close();
        if (!param.isEmpty())
            module->query("sqlds" + cds.mid(3)).paramByName(param).setAsString(value);
        list.open();
        QStringList orders;
        for (list.first(); !list.eof(); list.next())
            orders << list.fieldByName("COD_ORDEM_PROD")->asString();
        orders.sort(); // both orders are of one product: the list's order between them is free
        return orders;
    }

    int logRows() { return count("SELECT COUNT(*) FROM LOG_MOV_OP"); }

    std::unique_ptr<TdmProducao> module;
    QSqlDatabase moduleDb;
};

TEST(OrderNumbers, FormatsAndExpiry)
{
    struct Case {
        qint64 counter;
        QDate today;
        const char *plan, *rhp, *lot;
    };
    // A plan number is month, year and the counter padded to two digits: 8 on 2015-07-01 gives
    // 071508. An RHP pads to three digits (0715008). A lot is the counter, a month letter from A
    // for January (F June, G July, L December) and the year. Longer counters keep all their
    // digits, and the day never matters.
    const Case cases[] = {
        {8, QDate(2015, 7, 1), "071508", "0715008", "8G15"},
        {42, QDate(2015, 7, 31), "071542", "0715042", "42G15"},
        {100, QDate(2015, 7, 1), "0715100", "0715100", "100G15"},
        {1000, QDate(2015, 7, 1), "07151000", "07151000", "1000G15"},
        {1235, QDate(2017, 6, 19), "06171235", "06171235", "1235F17"},
        {10, QDate(2017, 12, 31), "121710", "1217010", "10L17"},
        {1, QDate(2024, 1, 1), "012401", "0124001", "1A24"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counter);
        EXPECT_EQ(planNumber(c.counter, c.today), c.plan);
        EXPECT_EQ(rhpNumber(c.counter, c.today), c.rhp);
        EXPECT_EQ(lotNumber(c.counter, c.today), c.lot);
    }
    // Expiry is five years on. A 29 February start clamps to the 28th, since a leap year plus five
    // is never a leap year.
    const QPair<QDate, QDate> expiries[] = {
        {QDate(2017, 6, 19), QDate(2022, 6, 19)},
        {QDate(2028, 2, 29), QDate(2033, 2, 28)},
        {QDate(2024, 2, 29), QDate(2029, 2, 28)},
        {QDate(2024, 2, 28), QDate(2029, 2, 28)},
        {QDate(2024, 3, 1), QDate(2029, 3, 1)},
        {QDate(2031, 2, 28), QDate(2036, 2, 28)}, // 2036 is a leap year: still the 28th
    };
    for (const auto &[made, expires] : expiries)
        EXPECT_EQ(expiryDate(made), expires) << made.toString(Qt::ISODate).toStdString();
}

// Planning, plan, RHP and lot: each order shows only in the next step's list, with the
// status and log rows of its step.
TEST_F(Numbering, PlanningToLotWalk)
{
    // The RHP counter stands at 41, so the first RHP below is 42.
    sql("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_RHP', 41)");
    savePlannedOrder(moduleDb, order("1", "1000"), 5);
    savePlannedOrder(moduleDb, order("2", "24"), 5);
    // Eight rows: two orders times the four marked lots, each row still holding the placeholder G
    // in every number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE STATUS = 0 AND SITUACAO = 'GERADA'"
                    " AND COD_PP = 'G' AND COD_RHP = 'G' AND COD_LOTE = 'G' AND SITUACAO_LAUDO = 'G'"),
              8);
    EXPECT_EQ(used("F-1"), "2048.0000"); // 2000 + 48, the 4-decimal value of each order
    EXPECT_EQ(used("F-2"), "0.0000");    // listed, not marked
    // 1000 + 24 at one envelope per unit.
    EXPECT_EQ(used("E'1"), "1024.0000");
    // Both orders drew on A-1, so its use count is 2.
    EXPECT_EQ(value("SELECT NUM_LOTE_UTILIZACAO FROM ESTOQUE_LOTE WHERE NUM_LOTE = 'A-1'").toString(), "2");
    EXPECT_EQ(value("SELECT CAST(CUSTO_PRODUTO AS VARCHAR(30)) FROM ORDEM_PRODUCAO ROWS 1").toString().trimmed(),
              "5.800000"); // every listed lot's cost, marked or not
    EXPECT_EQ(listed("cdsGerarPP"), QStringList({"1", "2"}));

    // One plan covers both orders: March 2024 with plan counter 1.
    const QString pp = numbering().numberPlan({"1", "2"});
    EXPECT_EQ(pp, "032401");
    EXPECT_TRUE(listed("cdsGerarPP").isEmpty());
    EXPECT_EQ(listed("cdsGerarRHP", "COD_PP", pp), QStringList({"1", "2"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_PP = '032401' AND DATA_GERACAO_PP = CURRENT_DATE"
                    " AND STATUS = 0"),
              8);

    // Each order gets its own RHP, 42 and then 43 from the counter left at 41. The RHP field of
    // the request is empty because none exists yet.
    const QString rhp = numbering().numberRhp({"1", pp, {}, 100});
    EXPECT_EQ(rhp, "0324042");
    EXPECT_EQ(numbering().numberRhp({"2", pp, {}, 100}), "0324043");
    EXPECT_TRUE(listed("cdsGerarRHP", "COD_PP", pp).isEmpty());
    EXPECT_EQ(listed("cdsRHPGerada", "COD_PP", pp), QStringList({"1", "2"}));
    EXPECT_EQ(module->cds("cdsRHPGerada").fieldByName("COD_LOTE")->asString(), "LOTE NÃO GERADO");
    // Four rows, one per material of order 1, now open at status 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = '0324042' AND STATUS = 1"
                    " AND SITUACAO = 'ABERTA' AND DATA_PRODUCAO IS NOT NULL AND HORAS_PRODUCAO IS NOT NULL"),
              4);
    // Only order 1 carries this RHP; order 2 is under 0324043.
    EXPECT_EQ(listed("cdsGerarLote", "COD_RHP", rhp), QStringList({"1"}));

    // Lot counter 1, C for March, year 24.
    const NumberedLot lot = numbering().numberLot({"1", pp, rhp, 100});
    EXPECT_EQ(lot.number, "1C24");
    EXPECT_TRUE(listed("cdsGerarLote", "COD_RHP", rhp).isEmpty());
    EXPECT_EQ(listed("cdsLoteGerado", "COD_RHP", rhp), QStringList({"1"}));
    // Expiry month and year: 2024-03-15 plus five years is 2029-03-15.
    EXPECT_EQ(module->cds("cdsLoteGerado").fieldByName("DTVENC")->asString(), "03/29");
    QSqlQuery dates = sql("SELECT DISTINCT COD_LOTE, DATA_FABRICACAO, DATA_VENCIMENTO, STATUS FROM ORDEM_PRODUCAO"
                          " WHERE COD_RHP = '0324042'");
    ASSERT_TRUE(dates.next());
    EXPECT_EQ(dates.value(0).toString(), "1C24");
    EXPECT_EQ(dates.value(1).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(dates.value(2).toDate(), QDate(2029, 3, 15));
    EXPECT_EQ(dates.value(3).toInt(), 1);
    EXPECT_FALSE(dates.next());
    EXPECT_EQ(logRows(), 0); // numbering logs nothing

    // A correction logs once with the dates it replaced.
    const QDate expiry = numbering().correctDates(
        {{{"1", pp, rhp, 100}, 1}}, QDate(2024, 2, 29));
    EXPECT_EQ(expiry, QDate(2029, 2, 28));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = '0324042'"
                    " AND DATA_FABRICACAO = DATE '2024-02-29' AND DATA_VENCIMENTO = DATE '2029-02-28'"),
              4);
    QSqlQuery log = sql("SELECT COD_RHP, STATUS_ANTERIOR, STATUS_NOVO, COD_USUARIO, OBS FROM LOG_MOV_OP");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), "0324042");
    EXPECT_EQ(log.value(1).toInt(), 1);
    // The status stays at 1, because the correction logs a step that moves nothing.
    EXPECT_EQ(log.value(2).toInt(), 1);
    // The note keeps the replaced dates in day/month/year form.
    EXPECT_EQ(log.value(4).toString(), "ALTERADO A DATA DE FAB.: 15/03/2024 E VENC. : 15/03/2029");
    EXPECT_FALSE(log.next());
}

// A row that another workstation numbered since the list was read changes nothing;
// the number taken is a gap.
TEST_F(Numbering, StaleListsChangeNothing)
{
    savePlannedOrder(moduleDb, order("1", "10"), 5);
    savePlannedOrder(moduleDb, order("2", "10"), 5);
    // Order 2 is planned alone first, which leaves order 1 listed.
    const QString pp = numbering().numberPlan({"2"});
    // The whole call fails because order 2 is already planned, and order 1 keeps its G on all four
    // rows.
    EXPECT_THROW(numbering().numberPlan({"1", "2"}), StaleStepError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_PP = 'G'"), 4); // order 1 kept its "G"
    // The counter still moved to 2: the failed call drew plan number 2, which is now a gap.
    EXPECT_EQ(value("SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE DES_CODIGO = 'COD_PP'").toInt(), 2);

    const QString rhp = numbering().numberRhp({"2", pp, {}, 100});
    // A second RHP for the same order is refused, and order 2 keeps a single RHP.
    EXPECT_THROW(numbering().numberRhp({"2", pp, {}, 100}), StaleStepError);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT COD_RHP) FROM ORDEM_PRODUCAO WHERE COD_ORDEM_PROD = '2'"), 1);

    numbering().numberLot({"2", pp, rhp, 100});
    EXPECT_THROW(numbering().numberLot({"2", pp, rhp, 100}), StaleStepError);
    // Had the refused call written 2C24, it would sort above 1C24; the maximum shows it did not.
    EXPECT_EQ(value("SELECT MAX(COD_LOTE) FROM ORDEM_PRODUCAO WHERE COD_LOTE <> 'G'").toString(), "1C24");

    // Listed in status 1, while the RHP has moved on.
    sql("UPDATE ORDEM_PRODUCAO SET STATUS = 2 WHERE COD_RHP = :R", {{"R", rhp}});
    // The request passes status 1, but the rows are now at status 2, so it is refused.
    EXPECT_THROW(numbering().correctDates({{{"2", pp, rhp, 100}, 1}}, QDate(2024, 3, 14)),
                 StaleStepError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE DATA_FABRICACAO = DATE '2024-03-14'"), 0);
    // Neither the refusals nor the successful numbering logged anything.
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Numbering, LotMadeOn29FebruaryExpiresOn28February)
{
    // The last second of a leap day.
    quorin::Clock::setFixed(QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59)));
    savePlannedOrder(moduleDb, order("1", "10"), 5);
    const QString pp = numbering().numberPlan({"1"});
    const QString rhp = numbering().numberRhp({"1", pp, {}, 100});
    const NumberedLot lot = numbering().numberLot({"1", pp, rhp, 100});
    EXPECT_EQ(lot.number, "1B28");
    // The manufacture date follows this clock, not the order's 2024-03-15.
    EXPECT_EQ(lot.manufacture, QDate(2028, 2, 29));
    // Five years on clamps to 28 February 2033.
    EXPECT_EQ(lot.expiry, QDate(2033, 2, 28));
    // All four material rows of the order carry the expiry.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE DATA_VENCIMENTO = DATE '2033-02-28'"), 4);
}
