/*
 * Walks RHPs along the sterilisation road on the road fixture's database: release for
 * sterilisation, the shipment order, return, sterility test, test report and release for sale.
 * Each step is checked for what it writes, and a stale list, a second workstation, a failing
 * trigger or bad input must leave the database as it was. fingerprint() snapshots the database
 * before a step, so an equal value afterwards means nothing was written. The Road helpers pick
 * secondary lots and read their used quantity. The plain tests at the end cover release figures,
 * label report choice, parsing of typed values and secondary-lot validation.
 */
#include "production/release/LabelReport.h"
#include "production/release/ReleaseFigures.h"
#include "production/release/RhpRelease.h"
#include "production/shipment/SterilisationShipment.h"
#include "production/workflow/RhpStatusMoves.h"
#include "tests/production/RoadFixture.h"

#include <functional>

using namespace quorin::production;
using quorin::data::Decimal;

namespace {

// Callers pass only text that Decimal::parse accepts; the optional is dereferenced with no check.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The steriliser, carrier, box count and unit value are fixed: 12 boxes at 1500 make the order
// total 18000, which the walk checks.
ShipmentRequest shipment(int number, int order, QVector<ShippedLot> lots)
{
    ShipmentRequest r;
    r.shipment = number;
    r.order = order;
    r.steriliser = 901;
    r.carrier = 10;
    r.boxes = 12;
    r.unitValue = dec("1500");
    r.lots = std::move(lots);
    return r;
}

} // namespace

class Road : public RoadFixture
{
protected:
    // The secondary-material lots the release lists for a product: the oldest lot of
    // each material chosen, any other lot not.
    QVector<SecondaryLot> secondaryLotsOf(int product)
    {
        // Lots with nothing left are skipped. Sorting by material and then entry date puts each
        // material's oldest lot first.
        QSqlQuery q = sql("SELECT F.COD_PROD_MATPRI, L.COD_FORNECEDOR, L.NUM_LOTE,"
                          "       CAST(L.QTD - COALESCE(L.QTD_UTILIZADA, 0) AS VARCHAR(40))"
                          "  FROM FORM_PROD F JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = F.COD_PROD_MATPRI"
                          " WHERE F.COD_PROD_ACAB = :P AND F.TIPO_MAT_PRIMA = 'SECUNDARIA'"
                          "   AND L.QTD - COALESCE(L.QTD_UTILIZADA, 0) > 0"
                          " ORDER BY F.COD_PROD_MATPRI, L.DAT_ENTRADA",
                          {{"P", product}});
        QVector<SecondaryLot> lots;
        while (q.next()) {
            SecondaryLot lot;
            lot.material = q.value(0).toInt();
            lot.supplier = q.value(1).toInt();
            lot.lot = q.value(2).toString();
            lot.available = dec(q.value(3).toString().trimmed().toLatin1().constData());
            // A lot is chosen when it starts a new material: for materials 2031, 2031, 2041 the
            // flags come out true, false, true.
            lot.chosen = lots.isEmpty() || lots.last().material != lot.material;
            lots << lot;
        }
        return lots;
    }

    QString used(const SecondaryLot &lot)
    {
        // The key includes the supplier because one lot number may exist under several suppliers;
        // an unused lot reads as 0.
        return value("SELECT COALESCE(QTD_UTILIZADA, 0) FROM ESTOQUE_LOTE"
                     " WHERE COD_PRODUTO = :M AND COD_FORNECEDOR = :F AND NUM_LOTE = :L",
                     {{"M", lot.material}, {"F", lot.supplier}, {"L", lot.lot}})
            .toString();
    }
};

// One RHP from its lot to the finished-lot stock, its shipment order invoiced twice.
TEST_F(Road, EndToEndWalk)
{
    const QString rhp = rhpOf(43);
    // Order 43 already lost 9 and gained 14 units; 50 more leftovers make the net
    // change 55 units: 2 boxes booked on each chosen secondary lot.
    sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO) VALUES (:R, 1, 50, 'S')",
        {{"R", rhp}});
    // FIRST 1 is enough because the check only needs the production of one row of the RHP.
    const Decimal produced = dec(value("SELECT FIRST 1 CAST(QTD_PRODUCAO AS VARCHAR(40)) FROM ORDEM_PRODUCAO"
                                       " WHERE COD_RHP = :R", {{"R", rhp}}).toString().trimmed().toLatin1());
    // The added 64 is 14 already there plus the 50 just recorded. The net change is 64 - 9 = 55
    // units, and 55 / 24 = 2.29 gives 2 boxes to book.
    const ReleaseFigures figures = ReleaseFigures::of(produced, dec("9"), dec("64"));
    ASSERT_EQ(figures.toBook, 2);

    RhpStatusMoves moves(db, User);
    moves.releaseForSterilisation(rhp);
    EXPECT_EQ(statusOf(rhp), 2);

    // Shipment 77 is sent on order 5001, carrying the RHP under lot 143L26.
    SterilisationShipment(db).save(shipment(77, 5001, {{rhp, "143L26"}}));
    // The header gets the steriliser as customer, carrier 10, a total of 12 × 1500 = 18000, 12
    // volumes, not invoiced, and an observation naming the shipment and its lots.
    EXPECT_EQ(value("SELECT COD_CLIENTE || '|' || COD_TRANSPORTADORA || '|' || VLR_TOTAL_BRUTO || '|' || TOT_VOLUME"
                    " || '|' || SIT_FATURADO || '|' || OBSERVACAO FROM PEDIDO_CAB WHERE COD_EMP = 1 AND COD_PEDIDO = 5001")
                  .toString(),
              "901|10|18000.00|12.000|N|Número Remessa: 77 Lotes da Remessa: 143L26 / ");
    EXPECT_EQ(value("SELECT COD_PRODUTO || '|' || QTD_PEDIDO || '|' || QTD_VENDA || '|' || VLR_PRC_TABELA || '|'"
                    " || COD_PROD_EMB || '|' || DES_EMBALAGEM FROM PEDIDO_ITEM WHERE COD_EMP = 1 AND COD_PEDIDO = 5001")
                  .toString(),
              "999999|12.000|12.000|1500.000000|9999990|CX-0001-CX");
    // Every row of the RHP must be marked, so the marked count must equal the count of all its
    // rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = :R AND COD_REMESSA_ESTERILIZACAO = 77"
                    " AND COD_PEDIDO_ENV_ESTERILIZACAO = 5001 AND DATA_ENVIO_ESTERILIZACAO = CURRENT_DATE",
                    {{"R", rhp}}),
              count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = :R", {{"R", rhp}}));

    // Not invoiced yet: it cannot come back.
    EXPECT_THROW(moves.returnFromSterilisation(77, {rhp}, "EB-77"), StaleStepError);
    // Order 5001 gets two invoices, which is why later steps list the RHP twice.
    invoice(5001, 2);
    // Each later step wants the order flagged invoiced as well as carrying its invoices.
    const auto onlyWhileFlagged = [&](const std::function<void()> &step) {
        sql("UPDATE PEDIDO_CAB SET SIT_FATURADO = 'N' WHERE COD_EMP = 1 AND COD_PEDIDO = 5001");
        EXPECT_THROW(step(), StaleStepError);
        sql("UPDATE PEDIDO_CAB SET SIT_FATURADO = 'S' WHERE COD_EMP = 1 AND COD_PEDIDO = 5001");
        step();
    };
    onlyWhileFlagged([&] { moves.returnFromSterilisation(77, {rhp, rhp}, "EB-77"); }); // listed once per invoice
    // Every row must be at status 3 with the report number and a quarantine from today to today +
    // 14.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = :R AND STATUS = 3"
                    " AND NUM_LAUDO_ESTERILIZACAO = 'EB-77' AND DATA_INICIO_QUARENTENA = CURRENT_DATE"
                    " AND DATA_FINAL_QUARENTENA = CURRENT_DATE + 14",
                    {{"R", rhp}}),
              count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_RHP = :R", {{"R", rhp}}));
    onlyWhileFlagged([&] { moves.sendToSterilityTest(77, {rhp, rhp}, 902); });
    onlyWhileFlagged([&] { moves.enterTestReport(77, {rhp, rhp}, "LT-77", true); });
    // The fields are joined with no separator: status 5, APROVADO, tester 902, report LT-77.
    EXPECT_EQ(value("SELECT FIRST 1 STATUS || SITUACAO_LAUDO || COD_EMP_RESP_TESTE_ESTERILIDADE"
                    " || NUM_LAUDO_TESTE_ESTERILIDADE FROM ORDEM_PRODUCAO WHERE COD_RHP = :R",
                    {{"R", rhp}}).toString(),
              "5APROVADO902LT-77");

    const QVector<SecondaryLot> lots = secondaryLotsOf(1091);
    ASSERT_GE(lots.size(), 2);
    // Used quantities before the release, in the same order as lots, for the comparison below.
    QStringList before;
    for (const SecondaryLot &lot : lots)
        before << used(lot);
    onlyWhileFlagged([&] { RhpRelease(db, User).release(rhp, lots); });

    EXPECT_EQ(value("SELECT FIRST 1 STATUS || SITUACAO || COD_USU_LIB_VENDA FROM ORDEM_PRODUCAO WHERE COD_RHP = :R",
                    {{"R", rhp}}).toString(),
              "6FINALIZADA7");
    // The stock row holds the boxes computed in figures, with an expiry five years after
    // production.
    EXPECT_EQ(value("SELECT QTD_EST || '|' || COD_PRODUTO || '|' || DATA_PRODUCAO || '|' || DATA_VENCIMENTO"
                    " FROM ESTOQUE_LOTE_VENDA WHERE COD_LOTE = '143L26'").toString(),
              QString::number(figures.boxes) + ".000|1091|2026-12-09|2031-12-09");
    for (int i = 0; i < lots.size(); ++i) {
        // Each chosen lot gains figures.toBook, which is 2; lots not chosen are unchanged.
        const Decimal expected = dec(before[i].toLatin1()) + Decimal::fromInteger(lots[i].chosen ? 2 : 0);
        EXPECT_EQ(dec(used(lots[i]).toLatin1()), expected) << lots[i].lot.toStdString();
    }
    // One log row per move, from 1 to 6, in order.
    EXPECT_EQ(logOf(rhp), "1>2 2>3 3>4 4>5 5>6");
    // All five moves were logged at the fixture's fixed date and time by user 7.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOG_MOV_OP WHERE COD_RHP = :R AND DATA = DATE '2026-12-14'"
                    " AND HORARIO = TIME '09:30:00' AND COD_USUARIO = 7",
                    {{"R", rhp}}),
              5);
}

// A failed test report ends the road at status 5: no tab and no release moves it again.
TEST_F(Road, ReprovadoIsADeadEnd)
{
    const QString first = rhpOf(34), second = rhpOf(35);
    RhpStatusMoves moves(db, User);
    // A failed report leaves both RHPs at status 5 and still ABERTA, marked REPROVADO.
    moves.enterTestReport(18, {first, second}, "LT-18", false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_REMESSA_ESTERILIZACAO = 18"
                    " AND (STATUS <> 5 OR SITUACAO_LAUDO <> 'REPROVADO' OR SITUACAO <> 'ABERTA')"),
              0);
    const QString before = fingerprint();
    // Neither a second report for the same shipment nor a release can move them, and none of these
    // refusals writes anything.
    EXPECT_THROW(moves.enterTestReport(18, {first}, "LT-18", true), StaleStepError);
    EXPECT_THROW(RhpRelease(db, User).release(first, {}), StaleStepError);
    EXPECT_THROW(RhpRelease(db, User).release(rhpOf(33), {}), StaleStepError);
    EXPECT_EQ(fingerprint(), before);
}

// Each step done meanwhile by a second workstation: the stale list writes nothing more.
TEST_F(Road, AStaleListOrASecondWorkstationChangesNothing)
{
    const QString shipped = rhpOf(38), shipped2 = rhpOf(39);
    const QString quarantined = rhpOf(36), quarantined2 = rhpOf(37);
    const QString tested = rhpOf(34), tested2 = rhpOf(35);
    const QString waiting = rhpOf(41), waiting2 = rhpOf(42);
    const QString lotted = rhpOf(43), approved = rhpOf(32);
    struct Case {
        const char *step;
        std::function<void(QSqlDatabase)> run;
    };
    // Each case is a complete step. It runs on workstation2 first, and then again on db from the
    // same now-stale list.
    const QVector<Case> cases = {
        {"1 to 2", [&](QSqlDatabase d) { RhpStatusMoves(d, User).releaseForSterilisation(lotted); }},
        {"shipment",
         [&](QSqlDatabase d) {
             // A connection named orders uses order 6002 and any other uses 6001. The count after
             // the loop then shows that the second shipment wrote no order even under another
             // number.
             const int order = d.connectionName() == QLatin1String("orders") ? 6002 : 6001;
             SterilisationShipment(d).save(shipment(90, order, {{waiting, "141L26"}, {waiting2, "142L26"}}));
         }},
        {"2 to 3", [&](QSqlDatabase d) { RhpStatusMoves(d, User).returnFromSterilisation(20, {shipped, shipped2}, "E"); }},
        {"3 to 4", [&](QSqlDatabase d) { RhpStatusMoves(d, User).sendToSterilityTest(19, {quarantined, quarantined2}, 902); }},
        {"4 to 5", [&](QSqlDatabase d) { RhpStatusMoves(d, User).enterTestReport(18, {tested, tested2}, "L", true); }},
        {"5 to 6", [&](QSqlDatabase d) { RhpRelease(d, User).release(approved, {}); }},
    };
    QSqlDatabase other = quorin::test::TestEnvironment::open(QStringLiteral("workstation2"), path);
    for (const Case &c : cases) {
        // The other station must finish first, and the snapshot is taken after it, so only the
        // stale run's writes would change it.
        c.run(other);
        const QString before = fingerprint();
        EXPECT_THROW(c.run(db), StaleStepError) << c.step;
        EXPECT_EQ(fingerprint(), before) << c.step;
    }
    // Each RHP has exactly one log row for the day: the other station's.
    for (const QString &rhp : {lotted, shipped, shipped2, quarantined, quarantined2, tested, tested2, approved})
        EXPECT_EQ(count("SELECT COUNT(*) FROM LOG_MOV_OP WHERE DATA = DATE '2026-12-14' AND COD_RHP = :R",
                        {{"R", rhp}}),
                  1)
            << rhp.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEDIDO_CAB WHERE COD_PEDIDO IN (6001, 6002)"), 1);
    // All handles to the connection are dropped before removeDatabase, as Qt requires for a
    // connection still in use.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("workstation2"));
}

// A trigger fails the last write of each step: everything written before it goes too.
TEST_F(Road, AFailureAtAnyStepLeavesNothingHalfDone)
{
    const QString lotted = rhpOf(43), shipped2 = rhpOf(39), quarantined2 = rhpOf(37), tested2 = rhpOf(35);
    const QString approved = rhpOf(32);
    struct Case {
        const char *step;
        QString trigger;
        std::function<void()> run;
    };
    // The trigger fails the log insert only for the last RHP listed, after the earlier RHPs'
    // writes have gone through.
    const auto failLogOf = [](const QString &rhp) {
        return QStringLiteral("CREATE TRIGGER TRG_FALHA FOR LOG_MOV_OP BEFORE INSERT AS BEGIN"
                              " IF (NEW.COD_RHP = '%1') THEN NEW.COD_USUARIO = NULL; END")
            .arg(rhp);
    };
    // The shipment case fails its update of ORDEM_PRODUCAO for RHP 1226042, and the release case
    // fails its insert into the finished-lot stock.
    const QVector<Case> cases = {
        {"1 to 2", failLogOf(lotted), [&] { RhpStatusMoves(db, User).releaseForSterilisation(lotted); }},
        {"shipment",
         "CREATE TRIGGER TRG_FALHA FOR ORDEM_PRODUCAO BEFORE UPDATE AS BEGIN"
         " IF (NEW.COD_RHP = '1226042') THEN NEW.SITUACAO = NULL; END",
         [&] { SterilisationShipment(db).save(shipment(91, 7001, {{rhpOf(41), "141L26"}, {rhpOf(42), "142L26"}})); }},
        {"2 to 3", failLogOf(shipped2),
         [&] { RhpStatusMoves(db, User).returnFromSterilisation(20, {rhpOf(38), shipped2}, "E"); }},
        {"3 to 4", failLogOf(quarantined2),
         [&] { RhpStatusMoves(db, User).sendToSterilityTest(19, {rhpOf(36), quarantined2}, 902); }},
        {"4 to 5", failLogOf(tested2),
         [&] { RhpStatusMoves(db, User).enterTestReport(18, {rhpOf(34), tested2}, "L", true); }},
        {"5 to 6",
         "CREATE TRIGGER TRG_FALHA FOR ESTOQUE_LOTE_VENDA BEFORE INSERT AS BEGIN NEW.COD_PRODUTO = NULL; END",
         [&] { RhpRelease(db, User).release(approved, secondaryLotsOf(1096)); }},
    };
    for (const Case &c : cases) {
        // The trigger is created before the snapshot and dropped after each case, so the next case
        // can create one under the same name.
        sql(c.trigger);
        const QString before = fingerprint();
        EXPECT_THROW(c.run(), quorin::UserError) << c.step;
        EXPECT_EQ(fingerprint(), before) << c.step;
        sql("DROP TRIGGER TRG_FALHA");
    }
    // Without the trigger the release goes through: the lot is finished with its stock row.
    RhpRelease(db, User).release(approved, secondaryLotsOf(1096));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESTOQUE_LOTE_VENDA WHERE COD_LOTE = '132J26'"), 1);
}

// The release re-reads the losses: one recorded after "Validar" that takes the final
// quantity below zero stops it before anything is written; at zero it is released.
TEST_F(Road, AReleaseRefusesAFinalQuantityBelowZero)
{
    // The release rechecks the final quantity: 1621 - 1621.5 = -0.5, so it must stop before any
    // write.
    const QString approved = rhpOf(32); // 1632 made, 1621 left
    const auto record = [&](const char *quantity, const char *operation) {
        sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO) VALUES (:R, 2, :Q, :O)",
            {{"R", approved}, {"Q", quantity}, {"O", operation}});
    };
    record("1621.5", "D");
    const QString before = fingerprint();
    try {
        RhpRelease(db, User).release(approved, secondaryLotsOf(1096));
        ADD_FAILURE() << "released";
    } catch (const quorin::UserError &e) {
        // The quantity is shown with a decimal comma.
        EXPECT_EQ(e.text(), "A quantidade final da RHP 1026032 é -0,5, menor que zero: a RHP não pode ser "
                            "liberada para venda.\nCorrija as perdas lançadas na RHP.");
    }
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(statusOf(approved), 5);

    // A leftover of 0.5 brings the final quantity to exactly 0, which is released with 0 in stock.
    record("0.5", "S");
    RhpRelease(db, User).release(approved, secondaryLotsOf(1096));
    EXPECT_EQ(statusOf(approved), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESTOQUE_LOTE_VENDA WHERE COD_LOTE = '132J26' AND QTD_EST = 0"), 1);
}

TEST_F(Road, BadInputWritesNothing)
{
    const QString before = fingerprint();
    // Each call below is refused by a bad value: unknown tester 4242, unknown steriliser 4242, a
    // customer given as carrier, zero boxes and an empty RHP list.
    EXPECT_THROW(RhpStatusMoves(db, User).sendToSterilityTest(19, {rhpOf(36)}, 4242), quorin::UserError);
    ShipmentRequest unknown = shipment(92, 7002, {{rhpOf(41), "141L26"}});
    unknown.steriliser = 4242;
    EXPECT_THROW(SterilisationShipment(db).save(unknown), quorin::UserError);
    ShipmentRequest noCarrier = shipment(92, 7002, {{rhpOf(41), "141L26"}});
    noCarrier.carrier = 901; // a customer, not a carrier
    EXPECT_THROW(SterilisationShipment(db).save(noCarrier), quorin::UserError);
    ShipmentRequest noBoxes = shipment(92, 7002, {{rhpOf(41), "141L26"}});
    noBoxes.boxes = 0;
    EXPECT_THROW(SterilisationShipment(db).save(noBoxes), quorin::UserError);
    EXPECT_THROW(RhpStatusMoves(db, User).returnFromSterilisation(20, {}, "E"), quorin::UserError);
    EXPECT_EQ(fingerprint(), before);
}

// boxes is the final quantity over 24 truncated, and loose is the rest in whole units: 99.5 gives
// 4 boxes and 99.5 - 96 = 3.5, so 3. toBook truncates the net change over 24 toward zero: -30
// gives -1.25, so -1, while 23 gives 0.
TEST(SterilisationRoad, ReleaseFigures)
{
    struct Row {
        const char *produced, *removed, *added, *final;
        qint64 boxes, loose, toBook;
    };
    const Row rows[] = {
        {"1000", "30", "0", "970", 40, 10, -1},     // losses under two boxes give one box back
        {"1000", "10", "50", "1040", 43, 8, 1},
        {"1000", "23", "0", "977", 40, 17, 0},      // less than a box of net change books nothing
        {"1000", "0", "48", "1048", 43, 16, 2},
        {"24", "0", "0", "24", 1, 0, 0},
        {"100", "0.5", "0", "99.5", 4, 3, 0},       // loose units are whole units
    };
    for (const Row &r : rows) {
        const ReleaseFigures f = ReleaseFigures::of(dec(r.produced), dec(r.removed), dec(r.added));
        EXPECT_EQ(f.finalQuantity, dec(r.final)) << r.produced << " " << r.removed << " " << r.added;
        EXPECT_EQ(f.boxes, r.boxes) << r.final;
        EXPECT_EQ(f.looseUnits, r.loose) << r.final;
        EXPECT_EQ(f.toBook, r.toBook) << r.final;
    }
}

// The first three characters of the type and the first two of the length pick the report, so 3/8
// triangular with 30 gives rptEtqProd3830. A type of sem agulha, blanks trimmed, matches only as a
// whole, and any pair outside the table gives an empty name.
TEST(SterilisationRoad, LabelReportChoice)
{
    struct Row {
        const char *type, *length, *report;
    };
    const Row rows[] = {
        {"3/8", "30mm", "rptEtqProd3830"}, {"3/8", "20mm", "rptEtqProd3820"}, {"3/8", "25mm", "rptEtqProd3825"},
        {"3/8", "40mm", "rptEtqProd3840"}, {"3/8", "24mm", "rptEtqProd3824"}, {"3/8", "16mm", "rptEtqProd3816"},
        {"1/2", "15mm", "rptEtqProd1215"}, {"1/2", "17mm", "rptEtqProd1217"}, {"1/2", "25mm", "rptEtqProd1225"},
        {"1/2", "20mm", "rptEtqProd1220"}, {"1/2", "30mm", "rptEtqProd1230"}, {"1/2", "35mm", "rptEtqProd1235"},
        {"1/2", "40mm", "rptEtqProd1240"},
        {"3/8 triangular", "30", "rptEtqProd3830"}, // the first three and two characters count
        {"sem agulha", "75cm", "rptEtqProdSemAgulha"},
        {" sem agulha ", "", "rptEtqProdSemAgulha"},
        {"3/8", "35mm", ""},                        // a length of the other needle
        {"1/2", "16mm", ""},
        {"5/8", "30mm", ""},
        {"sem agulha extra", "30mm", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(labelReport(r.type, r.length), QString::fromLatin1(r.report)) << r.type << " " << r.length;
}

TEST(SterilisationRoad, TypedValues)
{
    // Two labels print per row, so rows are half the count rounded up: 3 gives 2 and 7 gives 4.
    // Counts under 2 and text that is not a whole number throw.
    EXPECT_EQ(labelRows("2"), 1);
    EXPECT_EQ(labelRows("3"), 2);
    EXPECT_EQ(labelRows(" 7 "), 4);
    for (const char *bad : {"1", "0", "abc", "", "2,5", "-4"})
        EXPECT_THROW(labelRows(bad), quorin::UserError) << bad;

    // Plain digits or a decimal comma with dots as thousands separators are accepted. A dot
    // without a three-digit group after it, as in 1.5 or 1.50,00, is refused.
    EXPECT_EQ(typedAmount("1500", "x"), dec("1500"));
    EXPECT_EQ(typedAmount("1.500,00", "x"), dec("1500")); // as the field shows it once left
    EXPECT_EQ(typedAmount("4,5", "x"), dec("4.5"));
    for (const char *bad : {"abc", "1,500.00", "1.50,00", "1.5", "", "4,5,6"})
        EXPECT_THROW(typedAmount(bad, "x"), quorin::UserError) << bad;

    // The two entries must match after trimming and must not be empty.
    EXPECT_EQ(confirmedReportNumber(" EB-1 ", "EB-1"), "EB-1");
    EXPECT_THROW(confirmedReportNumber("", ""), quorin::UserError);
    EXPECT_THROW(confirmedReportNumber("EB-1", "EB-2"), quorin::UserError);
    EXPECT_THROW(typedCode("12a", "x"), quorin::UserError);
    EXPECT_EQ(typedCode("12", "x"), 12);

    QVector<ShippedLot> many;
    for (int i = 0; i < 100; ++i)
        many << ShippedLot{QString::number(i), QStringLiteral("%1L26").arg(100 + i)};
    // One hundred lots would need about 37 + 100 × 9 characters, so a size of exactly 600 shows
    // the observation is cut there.
    const QString observation = shipmentObservation(12, many);
    EXPECT_EQ(observation.size(), 600);
    EXPECT_TRUE(observation.startsWith("Número Remessa: 12 Lotes da Remessa: 100L26 / 101L26 / "));
}

TEST(SterilisationRoad, SecondaryLotValidation)
{
    const auto lot = [](int material, const char *available, bool chosen) {
        SecondaryLot l;
        l.material = material;
        l.description = "ROTULO";
        l.available = dec(available);
        l.chosen = chosen;
        return l;
    };
    // The second argument is the number to book on each chosen lot. Two chosen lots of one
    // material throw, and so does a chosen lot with less available than that number. With -1,
    // availability is not checked.
    EXPECT_NO_THROW(validateSecondaryLots({}, 3));
    EXPECT_NO_THROW(validateSecondaryLots({lot(2031, "5", true), lot(2031, "9", false), lot(2041, "2", true)}, 2));
    EXPECT_THROW(validateSecondaryLots({lot(2031, "5", true), lot(2031, "9", true)}, 1), quorin::UserError);
    EXPECT_THROW(validateSecondaryLots({lot(2031, "1", true)}, 2), quorin::UserError);
    EXPECT_NO_THROW(validateSecondaryLots({lot(2031, "1", true)}, -1));
}
