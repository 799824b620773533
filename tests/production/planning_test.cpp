#include "production/formula/FormulaStore.h"
#include "tests/production/PlanningFixture.h"

#include <QThread>

using namespace quorin::production;

class Planning : public PlanningFixture
{
};

TEST_F(Planning, ChoiceProblems)
{
    const auto lots = order("1", "100").lots;
    struct Case {
        const char *name;
        std::function<void(QVector<LotChoice> &)> change;
        const char *problemStart;
    };
    const Case cases[] = {
        {"as listed", [](QVector<LotChoice> &) {}, ""},
        {"two lots of one material", [](QVector<LotChoice> &l) { l[1].marked = true; }, "Não é permitido"},
        // Lots of one material apart in the list are still caught.
        {"same material apart",
         [](QVector<LotChoice> &l) {
             l.append(l[1]);
             l.last().marked = true;
         },
         "Não é permitido"},
        {"more than available", [](QVector<LotChoice> &l) { l[2].toTake = dec("1900.0001"); },
         "A Matéria Prima: 11-AGULHA 3/8 CIRC 20MM\nNão possui"},
        {"exactly available", [](QVector<LotChoice> &l) { l[2].toTake = dec("1900"); }, ""},
        {"nothing marked",
         [](QVector<LotChoice> &l) {
             for (auto &lot : l)
                 lot.marked = false;
         },
         "Nenhum lote marcado."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVector<LotChoice> changed = lots;
        c.change(changed);
        const QString problem = choiceProblem(changed);
        if (*c.problemStart == 0)
            EXPECT_EQ(problem, "");
        else
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.problemStart))) << problem.toStdString();
    }
}

TEST_F(Planning, QuantitiesAndCost)
{
    EXPECT_EQ(quantityToTake(dec("1000"), dec("2")).toString(), "2000.0000");
    EXPECT_EQ(quantityToTake(dec("3"), dec("0.33333333")).toString(), "1.0000");
    EXPECT_EQ(quantityToTake(dec("7"), dec("0.00015")).toString(), "0.0011");
    QVector<LotChoice> lots(2);
    lots[0].unitCost = dec("1.50");
    lots[1].unitCost = dec("2.25");
    EXPECT_EQ(accumulatedCost(lots), dec("3.75"));
}

// The insert of the second order row fails: the first row and every reservation go too.
TEST_F(Planning, ATriggerFailingMidwayLeavesNothing)
{
    sql("CREATE TRIGGER TRG_FALHA FOR ORDEM_PRODUCAO BEFORE INSERT AS BEGIN"
        " IF (NEW.COD_PROD_MATPRI = 11) THEN NEW.SITUACAO = NULL; END");
    EXPECT_THROW(savePlannedOrder(db, order("1", "100"), 5), quorin::UserError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(used("F-1"), "0.0000");
    EXPECT_EQ(used("A-1"), "100.0000");
    EXPECT_TRUE(value("SELECT NUM_LOTE_UTILIZACAO FROM ESTOQUE_LOTE WHERE NUM_LOTE = 'F-1'").isNull());
}

// Another workstation reserved part of lot P-1 meanwhile: a ten-thousandth short of
// the 100 the order needs undoes the whole save; exactly 100 left is taken to the end.
TEST_F(Planning, ALotReservedMeanwhileUndoesTheSaveUnlessExactlyEnoughIsLeft)
{
    sql("UPDATE ESTOQUE_LOTE SET QTD_UTILIZADA = 4900.0001 WHERE NUM_LOTE = 'P-1'");
    try {
        savePlannedOrder(db, order("1", "100"), 5);
        FAIL() << "the save must be refused";
    } catch (const StaleStepError &e) {
        EXPECT_TRUE(e.text().startsWith("O lote P-1 da matéria prima 13-")) << e.text().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(used("F-1"), "0.0000");

    sql("UPDATE ESTOQUE_LOTE SET QTD_UTILIZADA = 4900 WHERE NUM_LOTE = 'P-1'");
    savePlannedOrder(db, order("1", "100"), 5);
    EXPECT_EQ(used("P-1"), "5000.0000");
    EXPECT_EQ(used("F-1"), "200.0000");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE COD_ORDEM_PROD = '1'"), 4);
}

// Two workstations save orders that each take 600 of the 900 of lot F-2.
TEST_F(Planning, TwoConnectionsCannotOverReserveALot)
{
    QString errors[2];
    bool saved[2] = {false, false};
    auto workstation = [&](int index) {
        const QString name = QStringLiteral("workstation%1").arg(index);
        {
            QSqlDatabase own = quorin::test::TestEnvironment::open(name, path);
            PlannedOrder o = order(QString::number(index + 1), "300");
            o.lots[0].marked = false;
            o.lots[1].marked = true; // F-2: 300 x 2 = 600
            try {
                savePlannedOrder(own, o, 5);
                saved[index] = true;
            } catch (const quorin::UserError &e) {
                errors[index] = e.text();
            }
            own.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::unique_ptr<QThread> threads[2] = {std::unique_ptr<QThread>(QThread::create(workstation, 0)),
                                           std::unique_ptr<QThread>(QThread::create(workstation, 1))};
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();

    EXPECT_NE(saved[0], saved[1]) << errors[0].toStdString() << errors[1].toStdString();
    EXPECT_EQ(used("F-2"), "600.0000");
    EXPECT_EQ(count("SELECT COUNT(DISTINCT COD_ORDEM_PROD) FROM ORDEM_PRODUCAO"), 1);
}

class Formula : public PlanningFixture
{
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        sql("UPDATE FORM_PROD SET TIPO_ESTERILIZACAO = 'RY'");
    }
};

// The stored types come back with the lines and survive an edit.
TEST_F(Formula, EditKeepsTheStoredTypes)
{
    FormulaStore store(db);
    QVector<FormulaLine> lines = store.lines(100);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].sterilisation, "RY");
    EXPECT_EQ(lines[2].materialType, "SECUNDARIA");
    EXPECT_EQ(lines[0].materialQuantity, dec("2"));
    const int dropped = lines.takeAt(1).material; // taken out in the edit
    store.save(100, lines, FormulaEdit{{dropped}}, QDate(2024, 3, 15));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD WHERE COD_PROD_ACAB = 100"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD WHERE TIPO_ESTERILIZACAO = 'RY'"
                    " AND DATA_CAD = DATE '2024-03-15'"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD WHERE COD_PROD_MATPRI = 12 AND TIPO_MAT_PRIMA = 'SECUNDARIA'"), 1);
}

// The second insert fails after the delete: the old formula is still there.
TEST_F(Formula, AFailedSaveKeepsTheOldFormula)
{
    sql("CREATE TRIGGER TRG_FALHA FOR FORM_PROD BEFORE INSERT AS BEGIN"
        " IF (NEW.COD_PROD_MATPRI = 11) THEN NEW.QTD_PROD_ACAB = NULL; END");
    FormulaStore store(db);
    QVector<FormulaLine> lines = store.lines(100);
    lines[0].materialQuantity = dec("3");
    try {
        store.save(100, lines, FormulaEdit{}, QDate(2024, 3, 15));
        FAIL() << "the save must fail";
    } catch (const quorin::UserError &e) {
        EXPECT_TRUE(e.text().startsWith("A fórmula não foi gravada; a fórmula anterior foi mantida."));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD WHERE COD_PROD_ACAB = 100 AND DATA_CAD = DATE '2024-01-01'"), 4);
    EXPECT_EQ(value("SELECT CAST(QTD_PROD_MATPRI AS INTEGER) FROM FORM_PROD WHERE COD_PROD_MATPRI = 10").toInt(), 2);
}

// Taking every line out of an edited formula and saving removes it; a new formula
// needs at least one line.
TEST_F(Formula, AnEditWithNoLineLeftRemovesTheFormula)
{
    FormulaStore store(db);
    EXPECT_THROW(store.save(200, {}, std::nullopt, QDate(2024, 3, 15)), quorin::UserError);
    store.save(100, {}, FormulaEdit{{10, 11, 12, 13}}, QDate(2024, 3, 15));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORM_PROD WHERE COD_PROD_ACAB = 100"), 0);
    EXPECT_FALSE(store.hasFormula(100));
}

// An edit deletes only the stored lines the planner took out: lines missing from the
// grid for any other reason stay, and an edit with no line and none taken out saves
// nothing.
TEST_F(Formula, AnEditDeletesOnlyTheLinesTakenOut)
{
    struct Case {
        const char *name;
        QVector<int> kept; // the stored materials left in the grid
        QVector<int> removed;
        QStringList stored; // the product's materials after the save
    };
    for (const Case &c : {Case{"one line kept, none taken out", {10}, {}, {"10", "11", "12", "13"}},
                          Case{"one taken out", {10, 12, 13}, {11}, {"10", "12", "13"}},
                          Case{"no line, none taken out", {}, {}, {"10", "11", "12", "13"}}}) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM FORM_PROD");
        for (int material : {10, 11, 12, 13})
            formula(100, material, "1", "PRIMARIA");
        FormulaStore store(db);
        QVector<FormulaLine> lines;
        for (const FormulaLine &line : store.lines(100)) {
            if (c.kept.contains(line.material))
                lines.append(line);
        }
        try {
            store.save(100, lines, FormulaEdit{c.removed}, QDate(2024, 3, 15));
        } catch (const quorin::UserError &e) {
            EXPECT_TRUE(c.kept.isEmpty()) << e.text().toStdString();
        }
        QStringList stored;
        for (const FormulaLine &line : store.lines(100))
            stored << QString::number(line.material);
        EXPECT_EQ(stored, c.stored);
    }
}
