/*
 * Tests the production-order helpers on a database fixture. They cover the status code tables and
 * the SQL expressions that must match them, the placeholder lot value, box arithmetic at 24 units
 * a box, and an RHP's final quantity from its losses and leftovers. They also cover status changes
 * run through OrderStep::run. The fixture's insertOrder seeds ORDEM_PRODUCAO rows, and sql, value
 * and count run statements on its connection db. The last test opens a second connection through
 * OtherStation, so the expected single log row shows which station won.
 */
#include "tests/production/OrderFixture.h"
#include "tests/support/OtherStation.h"

using namespace quorin::production;
using quorin::data::Decimal;

namespace {
// Callers pass only literals that Decimal::parse accepts, because the parsed optional is
// dereferenced with no check.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}
} // namespace

// The whole status table, and the SQL texts agree with it code by code.
TEST_F(OrderFixture, StatusTextsInCodeAndInSqlAgree)
{
    // For one status code: situacao, report and rhp are the expected SITUACAO value, report text
    // and RHP text; an empty string means the function gives an empty text.
    struct Case {
        int status;
        const char *situacao, *report, *rhp;
    };
    // Codes 1 to 5 all share ABERTA and differ only in their texts. Codes 7 and -1 lie outside the
    // table and check the fallback: no situacao, NÃO ENCONTRADA as the report text and an empty
    // RHP text.
    const Case cases[] = {
        {0, "GERADA", "GERADA", ""},
        {1, "ABERTA", "EM PRODUÇÃO", "EM PRODUÇÃO"},
        {2, "ABERTA", "A ESTERILIZAR", "A ESTERILIZAR"},
        {3, "ABERTA", "ESTERILIZADA", "ESTERILIZADO"},
        {4, "ABERTA", "AGUARDANDO LAUDO", "AGUARDANDO LAUDO"},
        {5, "ABERTA", "ENCAIX./CELOFANAGEM", "ENCAIXOTAMENTO/CELOFANAGEM"},
        {6, "FINALIZADA", "FINALIZADA", "FINALIZADA"},
        {7, "", "NÃO ENCONTRADA", ""},
        {-1, "", "NÃO ENCONTRADA", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(situacaoOf(c.status), QString::fromUtf8(c.situacao));
        EXPECT_EQ(statusReportText(c.status), QString::fromUtf8(c.report));
        EXPECT_EQ(statusRhpText(c.status), QString::fromUtf8(c.rhp));
        // The status is bound as a parameter and cast to INTEGER. The database then evaluates the
        // same SQL expression text the queries embed, once per code, and the result is compared
        // with the C++ texts.
        const QString sqlStatus = QStringLiteral("CAST(:S AS INTEGER)");
        // RDB$DATABASE holds a single row, so this select yields exactly one row carrying both
        // texts.
        QSqlQuery q = sql(QStringLiteral("SELECT %1, %2 FROM RDB$DATABASE")
                              .arg(statusReportTextSql(sqlStatus), statusRhpTextSql(sqlStatus)),
                          {{"S", c.status}});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.report));
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.rhp));
    }
}

TEST_F(OrderFixture, PlaceholderIsTheWholeValue)
{
    // Only the value G on its own, trailing blanks allowed, counts as the placeholder; a G inside
    // a longer lot number or an empty value does not.
    EXPECT_TRUE(isPlaceholder("G"));
    EXPECT_TRUE(isPlaceholder("G   ")); // a CHAR column pads
    EXPECT_FALSE(isPlaceholder("15G17"));
    EXPECT_FALSE(isPlaceholder("G1"));
    EXPECT_FALSE(isPlaceholder(""));

    // The database itself must show the placeholder as A GERAR and pass a real lot number through
    // unchanged; the casts give each literal a string type, as a column would have.
    QSqlQuery q = sql(QStringLiteral("SELECT %1, %2 FROM RDB$DATABASE")
                          .arg(placeholderShownAsSql("CAST('G' AS VARCHAR(20))", LoteAGerar),
                               placeholderShownAsSql("CAST('15G17' AS VARCHAR(20))", LoteAGerar)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "A GERAR");
    EXPECT_EQ(q.value(1).toString(), "15G17");
}

TEST_F(OrderFixture, BoxesOfTwentyFourUnits)
{
    struct Case {
        const char *units, *decimal;
        qint64 whole;
        const char *loose;
    };
    // At 24 units a box, 100 units give 100 / 24 = 4.1666, shown as 4.17, with 4 whole boxes and
    // 100 - 96 = 4 loose units. 47.5 gives 1.98, 1 whole box and 23.5 loose units, so loose units
    // keep the fraction.
    const Case cases[] = {
        {"100", "4.17", 4, "4"},  {"24", "1.00", 1, "0"},   {"23", "0.96", 0, "23"},
        {"0", "0.00", 0, "0"},    {"47.5", "1.98", 1, "23.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(decimalBoxes(dec(c.units)).toString(), c.decimal);
        EXPECT_EQ(wholeBoxes(dec(c.units)), c.whole);
        EXPECT_EQ(looseUnits(dec(c.units)), dec(c.loose));
    }
}

// Losses subtract, leftovers add; a neighbouring RHP's movements do not count.
TEST_F(OrderFixture, FinalQuantityOfAnRhp)
{
    // Two rows share RHP 0324001 with 1000 each. The third belongs to 03240010, whose code begins
    // with the first's, so the lookup must match the whole code.
    insertOrder({"1", 10, "L1", 1, "ABERTA", "032401", "0324001", "G", 100, "1000"});
    insertOrder({"1", 11, "L2", 1, "ABERTA", "032401", "0324001", "G", 100, "1000"});
    insertOrder({"2", 10, "L3", 1, "ABERTA", "032401", "03240010", "G", 100, "500"});
    const char *insert = "INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO)"
                         " VALUES (:R, 1, :Q, :T)";
    // D rows are losses and S rows leftovers: 1000 - 12.5 - 0.25 + 3 = 990.25. The production
    // counts once although two rows carry it, and the 400 lost on 03240010 leaves 500 - 400 = 100.
    sql(insert, {{"R", "0324001"}, {"Q", "12.5"}, {"T", "D"}});
    sql(insert, {{"R", "0324001"}, {"Q", "0.25"}, {"T", "D"}});
    sql(insert, {{"R", "0324001"}, {"Q", "3"}, {"T", "S"}});
    sql(insert, {{"R", "03240010"}, {"Q", "400"}, {"T", "D"}});
    EXPECT_EQ(finalQuantityOf(db, "0324001"), dec("990.25"));
    EXPECT_EQ(finalQuantityOf(db, "03240010"), dec("100"));
    // The second argument is subtracted as given: 10 - (-2) + 1 = 13.
    EXPECT_EQ(finalQuantity(dec("10"), dec("-2"), dec("1")), dec("13"));
    // An RHP with no order rows throws instead of giving zero.
    EXPECT_THROW(finalQuantityOf(db, "032400"), quorin::UserError);
}

// A status change moves every row of the RHP, logs once with the step's clock and
// user, and a second try over the same list changes nothing.
TEST_F(OrderFixture, StatusChangeIsGuardedAndLoggedOnce)
{
    insertOrder({"1", 10, "L1", 1, "ABERTA", "032401", "0324001", "1A24"});
    insertOrder({"1", 11, "L2", 1, "ABERTA", "032401", "0324001", "1A24"});
    insertOrder({"2", 10, "L3", 1, "ABERTA", "032401", "03240010", "2A24"});

    // changeStatus returns how many rows moved: both rows of 0324001 go from 1 to 2 while 03240010
    // stays at 1. The trailing 7 is the user written to the log.
    OrderStep::run(db, [](OrderStep &step) { EXPECT_EQ(step.changeStatus("0324001", 1, 2), 2); }, 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE STATUS = 2"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = '03240010' AND STATUS = 1"), 1);
    QSqlQuery log = sql("SELECT COD_RHP, DATA, HORARIO, STATUS_ANTERIOR, STATUS_NOVO, COD_USUARIO, OBS"
                        " FROM LOG_MOV_OP");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), "0324001");
    EXPECT_EQ(log.value(1).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(log.value(2).toTime(), QTime(10, 20, 30));
    EXPECT_EQ(log.value(3).toInt(), 1);
    EXPECT_EQ(log.value(4).toInt(), 2);
    EXPECT_EQ(log.value(5).toInt(), 7);
    EXPECT_TRUE(log.value(6).isNull());
    EXPECT_FALSE(log.next());

    try {
        // No row of the RHP is still at status 1, so the step throws StaleStepError with the text
        // passed last, and no second log row is written.
        OrderStep::run(db, [](OrderStep &step) { step.changeStatus("0324001", 1, 2, {}, {}, {}, "Lista velha"); });
        FAIL() << "a stale step must throw";
    } catch (const StaleStepError &e) {
        EXPECT_EQ(e.text(), "Lista velha");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOG_MOV_OP"), 1);
}

// The log row fails after the update: the update is rolled back with it, and the
// clerk reads that nothing was saved and the database's reason, nothing else.
TEST_F(OrderFixture, AFailedLogRowUndoesTheStatusChange)
{
    insertOrder({"1", 10, "L1", 1, "ABERTA", "032401", "0324001", "1A24"});
    // The trigger nulls a column the database refuses as null, so the log insert fails after the
    // status update has already run.
    sql("CREATE TRIGGER TRG_FALHA FOR LOG_MOV_OP BEFORE INSERT AS BEGIN NEW.COD_USUARIO = NULL; END");
    try {
        OrderStep::run(db, [](OrderStep &step) { step.changeStatus("0324001", 1, 2); });
        ADD_FAILURE() << "saved";
    } catch (const quorin::UserError &e) {
        // The message is a fixed lead, a blank line, then the database's own error text.
        EXPECT_EQ(e.text(), "Erro no banco de dados; nada foi alterado.\n\n"
                            "validation error for column \"LOG_MOV_OP\".\"COD_USUARIO\", value \"*** null ***\"");
    }
    // count reads the first column of the single row, so this checks the order's status is still
    // 1.
    EXPECT_EQ(count("SELECT STATUS FROM ORDEM_PRODUCAO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOG_MOV_OP"), 0);
    // The connection is usable again after the rollback.
    OrderStep::run(db, [](OrderStep &step) { step.exec("UPDATE ORDEM_PRODUCAO SET OBS = 'x'"); });
    EXPECT_EQ(value("SELECT OBS FROM ORDEM_PRODUCAO").toString(), "x");
}

// Two stations move the same RHP at the same moment: the later save waits for the
// other's and, once that commits, is refused in Portuguese with what to do next; the
// RHP moved and was logged once.
TEST_F(OrderFixture, TheLaterOfTwoStepsOnOneRhpIsToldWhatHappened)
{
    insertOrder({"1", 10, "L1", 1, "ABERTA", "032401", "0324001", "1A24"});
    // OtherStation runs these two statements on its own connection to the same database file.
    // finish() returns its error text, which must be empty.
    quorin::test::OtherStation other(
        path, {"UPDATE ORDEM_PRODUCAO SET STATUS = 2 WHERE COD_RHP = '0324001' AND STATUS = 1",
               "INSERT INTO LOG_MOV_OP (COD_RHP, DATA, HORARIO, STATUS_ANTERIOR, STATUS_NOVO, COD_USUARIO)"
               " VALUES ('0324001', CURRENT_DATE, CURRENT_TIME, 1, 2, 8)"});
    try {
        OrderStep::run(db, [](OrderStep &step) { step.changeStatus("0324001", 1, 2); }, 7);
        ADD_FAILURE() << "saved";
    } catch (const quorin::UserError &e) {
        // readsAsConflict checks that the refusal reads as a conflict with another station's save.
        EXPECT_TRUE(quorin::test::readsAsConflict(e.text())) << e.text().toStdString();
    }
    EXPECT_EQ(other.finish(), "");
    // LIST joins every log row, so 2:8 alone means one log row, written by the other station's
    // user 8.
    EXPECT_EQ(value("SELECT LIST(STATUS_NOVO || ':' || COD_USUARIO) FROM LOG_MOV_OP").toString(), "2:8");
    // Again the first column of the single row: the status the other station set.
    EXPECT_EQ(count("SELECT STATUS FROM ORDEM_PRODUCAO"), 2);
}
