// Lot stock, loss movements, traceability and the production report datasets on a
// small fixture: a raw-material lot number that two suppliers share, an order row whose
// raw-material lot is not stocked, and the same invoice number in two series and two
// companies.
#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/filterwindows/ReportTarget.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ScriptedDialogs.h"
#include "production/losses/LossMovement.h"
#include "production/lotstock/LotStock.h"
#include "production/reports/unt_Rel_MatPrimDisp.h"
#include "production/reports/unt_rel_rastreabilidade.h"
#include "production/reports/unt_rel_rhps.h"
#include "production/unt_dm_producao.h"
#include "production/windows/unt_gerar_RHP.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/production/OrderFixture.h"
#include "tests/support/TableReads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <memory>

using namespace quorin::production;
using quorin::data::Decimal;

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The report calls a window makes, one line each.
class RecordedReport : public quorin::commercial::ReportTarget
{
public:
    void SetReportParam(const QString &name, const QString &value) override { calls << name + '=' + value; }
    void RunReport(const QString &name) override { calls << "run " + name; }
    QStringList calls;
};

} // namespace

// ---------------------------------------------------------------- lot stock

class LotStockTest : public OrderFixture
{
protected:
    QString lots()
    {
        QStringList rows;
        QSqlQuery q = sql("SELECT COD_FORNECEDOR, NUM_LOTE, CAST(QTD AS VARCHAR(20)), DAT_ENTRADA FROM ESTOQUE_LOTE "
                          "WHERE COD_PRODUTO = 200 ORDER BY 1, 2");
        while (q.next())
            rows << QStringLiteral("%1 [%2] %3 %4")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toDate().toString(Qt::ISODate));
        return rows.join(" | ");
    }
};

TEST_F(LotStockTest, EntriesTrimTheLotOnceBindItAndRefuseOnlyTheSameLotOfTheSameSupplier)
{
    LotStock stock(db);
    struct Case {
        int supplier;
        const char *lot;
        const char *quantity;
        const char *cost;
        LotSaveResult expected;
    };
    const Case cases[] = {
        {1, " l1 ", "12.5", "2", LotSaveResult::Saved},     // leading blank and lower case: stored "L1"
        {1, "L1", "5", "2", LotSaveResult::LotExists},      // the same lot, typed without the blank
        {2, "L1", "7", "3", LotSaveResult::Saved},          // the same number from another supplier
        {1, "D'ÁVILA-9", "1", "1", LotSaveResult::Saved},   // an apostrophe is data, not SQL
        {1, "L2", "0", "1", LotSaveResult::Invalid},
        {1, "L2", "1", "0", LotSaveResult::Invalid},
        {1, "   ", "1", "1", LotSaveResult::Invalid},
        {0, "L2", "1", "1", LotSaveResult::Invalid},        // no supplier chosen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lot);
        EXPECT_EQ(stock.insert({200, c.supplier, QString::fromUtf8(c.lot), dec(c.quantity), dec(c.cost)}), c.expected);
    }
    EXPECT_EQ(lots(), QString::fromUtf8("1 [D'ÁVILA-9] 1.0000 2024-03-15 | 1 [L1] 12.5000 2024-03-15 | 2 [L1] 7.0000 2024-03-15"));
}

TEST_F(LotStockTest, ACorrectionMakesTheCountTheAvailableQuantityOfThatSupplierOnly)
{
    sql("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA, VLR_CUSTO) "
        "VALUES (200, 1, 'L1', 100, 30, 2)");
    sql("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA, VLR_CUSTO) "
        "VALUES (200, 2, 'L1', 40, NULL, 2)");
    LotStock stock(db);
    EXPECT_EQ(stock.correct({200, 1, " L1", dec("50"), {}}), LotSaveResult::Saved);
    EXPECT_EQ(stock.correct({200, 2, "l1", dec("0"), {}}), LotSaveResult::Saved); // nothing used: nothing left
    EXPECT_EQ(stock.correct({200, 3, "L1", dec("5"), {}}), LotSaveResult::LotMissing);
    EXPECT_EQ(stock.correct({200, 1, "L1", dec("-1"), {}}), LotSaveResult::Invalid);
    EXPECT_EQ(lots(), "1 [L1] 80.0000  | 2 [L1] 0.0000 ");
}

// ---------------------------------------------------------------- losses

TEST(LossValidation, APhaseAQuantityAboveZeroAndFiveCharactersOfReason)
{
    struct Case {
        const char *phase;
        const char *quantity;
        const char *reason;
        bool valid;
    };
    const Case cases[] = {
        {"1", "12,5", "FIO ROMPIDO", true},  {"1", "0", "FIO ROMPIDO", false}, {"1", "0,00", "FIO ROMPIDO", false},
        {"1", "", "FIO ROMPIDO", false},     {"1", "1,", "FIO ROMPIDO", true}, {"", "3", "FIO ROMPIDO", false},
        {"1", "3", "ABCD", false},           {"1", "3", "ABCDE", true},         {"1", "0,0001", "ABCDE", true},
        {"1", "3", " ABCD", true}, // the length is that of the text as typed, blanks included
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.phase) + "|" + c.quantity + "|" + c.reason);
        EXPECT_EQ(isValidLoss({"0324001", c.phase, c.quantity, c.reason}), c.valid);
    }
}

class LossRecording : public OrderFixture
{
};

TEST_F(LossRecording, AMovementTakesTheOperationOfItsPhaseAndTheWorkstationClock)
{
    sql("INSERT INTO FASES_PRODUCAO VALUES (6, '06 - SOBRA DE ENCASTOAMENTO', NULL, 'S', 'S')");
    recordLoss(db, {"0324001", "6", "12,5", " sobra na revisão"}, 7);
    EXPECT_EQ(value("SELECT COD_RHP || '|' || COD_FASE || '|' || CAST(QTD_PERDA AS VARCHAR(20)) || '|' || "
                    "TIPO_OPERACAO || '|' || OBSERVACAO || '|' || DATA || '|' || HORARIO || '|' || COD_USUARIO "
                    "FROM PERDA_PRODUCAO")
                  .toString(),
              QString::fromUtf8("0324001|6|12.5000|S| SOBRA NA REVISÃO|2024-03-15|10:20:30.0000|7"));
    EXPECT_THROW(recordLoss(db, {"0324001", "99", "1", "FASE INEXISTENTE"}, 7), quorin::UserError);
    EXPECT_THROW(recordLoss(db, {"0324001", "6", "0", "QUANTIDADE ZERO"}, 7), quorin::UserError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PERDA_PRODUCAO"), 1);
}

// RHP 0324001 made 100 units (one row per raw material), lost 30 and gained 5,5: it
// holds 75,5. Its neighbour 03240011's loss is not its own. Each loss is weighed against
// what the movements before it left; a leftover has no bound.
TEST_F(LossRecording, ALossTakesNoMoreThanTheRhpStillHolds)
{
    sql("INSERT INTO FASES_PRODUCAO VALUES (1, '01 - PERDA NO ENCASTOAMENTO', NULL, 'P', 'D')");
    sql("INSERT INTO FASES_PRODUCAO VALUES (6, '06 - SOBRA DE ENCASTOAMENTO', NULL, 'S', 'S')");
    insertOrder({"1", 200, "L1", 1, "ABERTA", "0324001", "0324001"});
    insertOrder({"1", 201, "A7", 1, "ABERTA", "0324001", "0324001"});
    insertOrder({"2", 200, "L1", 1, "ABERTA", "0324002", "03240011"});
    sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO) VALUES ('0324001', 1, 30, 'D')");
    sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO) VALUES ('0324001', 6, 5.5, 'S')");
    sql("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO) VALUES ('03240011', 1, 90, 'D')");
    const struct {
        const char *phase, *quantity;
        const char *refusal; // nullptr: recorded
    } cases[] = {
        {"1", "99999999999", "A perda de 99999999999 passa do que a RHP 0324001 ainda possui: 75,5 (a quantidade "
                             "produzida menos as perdas e mais as sobras já lançadas)."},
        {"1", "75,5001", "A perda de 75,5001 passa do que a RHP 0324001 ainda possui: 75,5 (a quantidade "
                         "produzida menos as perdas e mais as sobras já lançadas)."},
        {"1", "75,5", nullptr}, // all it holds
        {"1", "0,0001", "A perda de 0,0001 passa do que a RHP 0324001 ainda possui: 0 (a quantidade "
                        "produzida menos as perdas e mais as sobras já lançadas)."},
        {"6", "99999999999", nullptr},
        {"1", "99999999999", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " " + c.quantity);
        const int before = count("SELECT COUNT(*) FROM PERDA_PRODUCAO");
        try {
            recordLoss(db, {"0324001", c.phase, c.quantity, "FIO ROMPIDO"}, 7);
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(count("SELECT COUNT(*) FROM PERDA_PRODUCAO"), before + 1);
        } catch (const RefusedQuantity &e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.refusal ? c.refusal : "recorded"));
            EXPECT_EQ(count("SELECT COUNT(*) FROM PERDA_PRODUCAO"), before);
        }
    }
}

// ---------------------------------------------------------------- datasets and lookups

namespace {
const char *const Fixture[] = {
    "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA) VALUES (1, 'QVT CIRURGICA LTDA', 'QVT')",
    "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA) VALUES (2, 'REVENDA LTDA', 'REV')",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_PROD_FORN, TIPO_PROD) VALUES (1, 100, 'NYLON 3-0', 'N30', 'PA')",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_PROD_FORN, TIPO_PROD) VALUES (2, 100, 'LUVA', 'LV', 'PA')",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD) VALUES (1, 200, 'FIO NYLON', 'MP')",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD) VALUES (1, 201, 'AGULHA 3/8', 'MP')",
    "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 1, 'FIOBRAS')",
    "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 2, 'SEDA NATURAL')",
    "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (2, 1, 'OUTRA EMPRESA')",
    // lot L1 of the thread from two suppliers, the second's reserved by order 7 (the
    // first's drawn on more, and its supplier's code is the lower)
    "INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA, VLR_CUSTO) VALUES (200, 1, 'L1', 100, 40, 2)",
    "INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA, VLR_CUSTO, NUM_LOTE_UTILIZACAO) VALUES (200, 2, 'L1', 10, 10, 3, '7')",
    // lot 15G17 of RHP 0324001: the thread's lot L1 and a needle lot that is not stocked
    "INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, QTD_PRODUCAO, COD_PROD_MATPRI, NUM_LOTE_MATPRIM, "
    "QTD_PROD_MATPRI, SITUACAO, STATUS, COD_PP, DATA_GERACAO_PP, COD_RHP, DATA_PRODUCAO, COD_LOTE, SITUACAO_LAUDO, "
    "DATA_FABRICACAO) VALUES ('7', 100, 100, 200, 'L1', 50, 'ABERTA', 4, '032401', '2024-03-01', '0324001', "
    "'2024-03-02', '15G17', 'G', '2024-03-03')",
    "INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, QTD_PRODUCAO, COD_PROD_MATPRI, NUM_LOTE_MATPRIM, "
    "QTD_PROD_MATPRI, SITUACAO, STATUS, COD_PP, DATA_GERACAO_PP, COD_RHP, DATA_PRODUCAO, COD_LOTE, SITUACAO_LAUDO, "
    "DATA_FABRICACAO) VALUES ('7', 100, 100, 201, 'SEM-ESTOQUE', 100, 'ABERTA', 4, '032401', '2024-03-01', "
    "'0324001', '2024-03-02', '15G17', 'G', '2024-03-03')",
    "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (1, 50, 'HOSPITAL SANTA CASA')",
    "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (2, 50, 'CLIENTE DA REVENDA')",
    // invoice 10 in series 01 and OC of company 1 and series 01 of company 2; only the
    // first carries the lot; a cancelled invoice carries it too
    "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO, STA_DEV_CANCEL) VALUES (1, 10, '01', 50, '2024-03-10', 'N')",
    "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO, STA_DEV_CANCEL) VALUES (1, 10, 'OC', 50, '2024-03-10', 'N')",
    "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO, STA_DEV_CANCEL) VALUES (2, 10, '01', 50, '2024-03-10', 'N')",
    "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO, STA_DEV_CANCEL) VALUES (1, 11, '01', 50, '2024-03-11', 'S')",
    "INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, NUM_LOTE, QTD_VENDA) VALUES (1, 10, '01', '1001', 100, '15G17', 48)",
    "INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, NUM_LOTE, QTD_VENDA) VALUES (1, 11, '01', '1001', 100, '15G17', 24)",
    "INSERT INTO FASES_PRODUCAO VALUES (1, '01 - PERDA NO ENCASTOAMENTO', NULL, 'P', 'D')",
    "INSERT INTO FASES_PRODUCAO VALUES (2, 'AMOSTRA DE RETENÇÃO', NULL, 'T', 'D')",
    "INSERT INTO FASES_PRODUCAO VALUES (7, '07 - SOBRA NA REVISÃO', NULL, 'S', 'S')",
    // two equal losses, a retention sample, a leftover, and a loss outside the period
    "INSERT INTO PERDA_PRODUCAO VALUES ('0324001', 1, 6, 'FIO ROMPIDO', '2024-03-05', '10:00:00', 1, 'D')",
    "INSERT INTO PERDA_PRODUCAO VALUES ('0324001', 1, 6, 'FIO ROMPIDO', '2024-03-05', '11:00:00', 1, 'D')",
    "INSERT INTO PERDA_PRODUCAO VALUES ('0324001', 2, 3, 'CONTRAPROVA', '2024-03-31', '11:00:00', 1, 'D')",
    "INSERT INTO PERDA_PRODUCAO VALUES ('0324001', 7, 4, 'SOBRA', '2024-03-01', '11:00:00', 1, 'S')",
    "INSERT INTO PERDA_PRODUCAO VALUES ('0324001', 1, 9, 'FORA', '2024-04-01', '11:00:00', 1, 'D')",
};
} // namespace

// The production data module on a fixture, with the windows the report datasets read
// stood in by plain dialogs held under their global names.
class ProductionData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = env.copyDatabase(quorin::test::Template::Schema);
        env.writeSettings(database);
        quorin::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        module = std::make_unique<TdmProducao>();
        for (const char *statement : Fixture)
            run(QString::fromUtf8(statement));
    }
    void TearDown() override { quorin::Clock::setFixed(QDateTime()); }

    void run(const QString &statement)
    {
        QSqlQuery q(module->SQLCntBanco().database());
        ASSERT_TRUE(q.exec(statement)) << q.lastError().text().toStdString() << "\n" << statement.toStdString();
    }

    // The repository's report project printing through the report engine, the production
    // module its data, for as long as it lives.
    struct PrintingToPdf {
        explicit PrintingToPdf(TdmProducao *data)
        {
            dmProducao = data;
            report_test::installRepositoryProject();
            quorin::commercial::ReportTarget::install(&target);
        }
        ~PrintingToPdf()
        {
            quorin::commercial::ReportTarget::install(nullptr);
            dmProducao = nullptr;
        }
        quorin::report::ReportSystem system;
        quorin::report::ReportProject project{system};
        quorin::commercial::ProjectReportTarget target{project};
    };

    // Opens a report data connection as a report run does; the dataset's rows, a
    // column list each.
    QStringList reportRows(const QString &connection, const QStringList &columns)
    {
        auto &registry = quorin::data::ReportDataRegistry::instance();
        registry.restoreConnection(registry.openConnection(connection));
        return rowsOf(*registry.connectionDataSet(connection), columns);
    }

    static QStringList rowsOf(quorin::data::DataSet &ds, const QStringList &columns)
    {
        QStringList rows;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList values;
            for (const QString &column : columns)
                values << ds.fieldByName(column)->asString();
            rows << values.join('|');
        }
        return rows;
    }

    quorin::test::TestEnvironment env;
    QString database;
    std::unique_ptr<TdmProducao> module;
};


// A window as the report datasets see it, held under its global name.
class WindowStandIn
{
public:
    explicit WindowStandIn(const QString &globalName) : m_held(globalName, &m_window) {}
    void text(const char *name, const QString &value)
    {
        auto *edit = new QLineEdit(value, &m_window);
        edit->setObjectName(QString::fromLatin1(name));
    }
    void date(const char *name, const QDate &value)
    {
        auto *picker = new QDateEdit(value, &m_window);
        picker->setObjectName(QString::fromLatin1(name));
    }

private:
    QDialog m_window;
    quorin::commercial::HeldAsGlobal m_held;
};

TEST_F(ProductionData, ForwardTraceGivesEachSoldItemOnceWithItsOwnInvoiceAndTheLotsOrder)
{
    WindowStandIn window("frm_rastreabilidade");
    window.text("edtNumLote", " 15G17 ");
    EXPECT_EQ(reportRows("RvDsRastreabilidade", {"COD_NOTA_FISCAL", "COD_SERIE", "NOM_RAZAO_SOCIAL", "RAZAOEMP",
                                                 "COD_RHP", "COD_PP", "QTD_CX", "QTD_VENDA"}),
              QStringList{"10|01|HOSPITAL SANTA CASA|QVT CIRURGICA LTDA|0324001|032401|4|48"});
}

// Printing the forward trace of no lot is refused: the lot number is asked for.
TEST_F(ProductionData, ForwardTraceWithoutALotPrintsNothing)
{
    RecordedReport report;
    quorin::commercial::ReportTarget::install(&report);
    quorin::ScriptedDialogs dialogs;
    Tfrm_rastreabilidade window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.edtNumLote->setText("   ");
    window.printButton()->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"É necessario o número do lote ..."});
    EXPECT_TRUE(report.calls.isEmpty());
    EXPECT_TRUE(window.edtNumLote->hasFocus());
    window.edtNumLote->setText("15g17");
    window.printButton()->click();
    EXPECT_EQ(report.calls, (QStringList{"NUM_LOTE=15G17", "run rptRastreabilidade"}));
    quorin::commercial::ReportTarget::install(nullptr);
}

// Both RHP prints list every material of the order once: the needle whose lot is no
// longer stocked with a blank supplier, the thread with the supplier whose lot its order
// reserved, never the other supplier of the same lot number.
TEST_F(ProductionData, RhpPrintsListEveryMaterialOfTheOrder)
{
    const PrintingToPdf printing(module.get());
    quorin::ScriptedDialogs dialogs;
    {
        Tfrm_gerar_RHP window;
        for (QPushButton *button : QList<QPushButton *>{window.BitBtn1, window.BitBtn2}) {
            const QString pdf = env.root() + "/" + button->objectName() + ".pdf";
            report_test::chooseFile(dialogs, "RvPDF", pdf);
            dialogs.input("0324001");
            button->click();
            QStringList rows = rowsOf(*quorin::data::ReportDataRegistry::instance().dataSet("sdsRHP"),
                                      {"COD_PROD_MATPRI", "NUM_LOTE_MATPRIM", "NOM_RAZAO_SOCIAL"});
            rows.sort();
            EXPECT_EQ(rows, (QStringList{"200|L1|SEDA NATURAL", "201|SEM-ESTOQUE|"}));
            const QString text = report_test::pdfText(pdf);
            for (const char *expected : {"201 - AGULHA 3/8", "SEM-ESTOQUE", "200 - FIO NYLON", "SEDA NATURAL"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains("FIOBRAS")) << text.toStdString();
        }
    }
}

TEST_F(ProductionData, InverseTraceFollowsARawMaterialLotToTheFinishedLotsOnce)
{
    WindowStandIn window("frm_rastreabilidade_Inversa");
    window.text("edtNumLote", "L1 ");
    window.text("DBEdtCodProd", "200");
    EXPECT_EQ(reportRows("RvDsRastreabilidadeInversa", {"COD_LOTE", "COD_RHP", "DES_PRODUTO", "DES_PROD_MATPRIMA"}),
              QStringList{"15G17|0324001|NYLON 3-0|FIO NYLON"});
}

// A lot number that two suppliers use shows one row per supplier, each naming its own.
TEST_F(ProductionData, LotLookupShowsEveryOrderRowOncePerSupplierOfItsLot)
{
    auto &lookup = module->cds("cdsConsRastInv");
    module->query("sqldsConsRastInv").paramByName("COD_LOTE").setAsString("15G17");
    lookup.open();
    EXPECT_EQ(rowsOf(lookup, {"COD_PROD_MATPRI", "NUM_LOTE_MATPRIM", "NOM_RAZAO_SOCIAL", "NOM_FANTASIA", "STATUS_ATU",
                              "SITUACAO_LAUDOC"}),
              (QStringList{"201|SEM-ESTOQUE||QVT|AGUARDANDO LAUDO|LAUDO NÃO INFORMADO",
                           "200|L1|FIOBRAS|QVT|AGUARDANDO LAUDO|LAUDO NÃO INFORMADO",
                           "200|L1|SEDA NATURAL|QVT|AGUARDANDO LAUDO|LAUDO NÃO INFORMADO"}));
}

// The lookup reads the order rows of the movements' RHPs only, never the whole table.
TEST_F(ProductionData, LossLookupListsEveryMovementSoEqualOnesCountTwice)
{
    // Thirty order rows of other RHPs, and a movement of an RHP that has no order rows.
    constexpr int otherRows = 30;
    for (int i = 0; i < otherRows; ++i)
        run(QStringLiteral("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, COD_PROD_MATPRI, "
                           "NUM_LOTE_MATPRIM, SITUACAO, STATUS, COD_PP, COD_RHP, COD_LOTE, SITUACAO_LAUDO) "
                           "VALUES ('%1', 100, 200, 'L1', 'ABERTA', 1, '032502', '0325%2', 'G', 'G')")
                .arg(100 + i)
                .arg(i, 3, 10, QLatin1Char('0')));
    run("INSERT INTO PERDA_PRODUCAO VALUES ('0324999', 1, 5, 'SEM ORDEM', '2024-03-06', '10:00:00', 1, 'D')");

    const QStringList movements{"0324001|NYLON 3-0|6|SUBTRAI|PERDA", "0324001|NYLON 3-0|6|SUBTRAI|PERDA",
                                "0324001|NYLON 3-0|4|SOMA|SOBRA", "0324001|NYLON 3-0|3|SUBTRAI|TESTE"};
    const struct {
        const char *rhp;
        QStringList expected;
    } cases[] = {
        {"0324", movements},
        {"", movements},   // every RHP of the period
        {"03_4", {}},      // the typed text is a prefix, not a pattern
        {"%", {}},
        {"0325", {}},
    };
    auto &lookup = module->cds("cdsConsPerdasRHP");
    auto &query = module->query("sqldsConsPerdasRHP");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rhp);
        lookup.close();
        query.paramByName("COD_RHP").setAsString(c.rhp);
        query.paramByName("DT_INI").setAsDate(QDate(2024, 3, 1));
        query.paramByName("DT_FIM").setAsDate(QDate(2024, 3, 31));
        const QSqlDatabase db = module->SQLCntBanco().database();
        const qint64 before = quorin::test::recordsRead(db, "ORDEM_PRODUCAO");
        lookup.open();
        EXPECT_LT(quorin::test::recordsRead(db, "ORDEM_PRODUCAO") - before, otherRows);
        EXPECT_EQ(rowsOf(lookup, {"COD_RHP", "DES_PRODUTO", "QTD_PERDA", "TIPO_OPER", "TIPO"}), c.expected);
    }
}

TEST_F(ProductionData, LossReportSumsThePeriodPerPhaseAndPutsAPhaseWithoutNumberLast)
{
    WindowStandIn window("frm_rel_perdas");
    window.date("DateTimePicker1", QDate(2024, 3, 1));
    window.date("DateTimePicker2", QDate(2024, 3, 31));
    EXPECT_EQ(reportRows("RvDsRelPerdas", {"COD_FASEI", "QTD_OPER", "QTD_PERDA", "QTD_TESTE", "QTD_SOBRA"}),
              (QStringList{"01|12|12|0|0", "07|4|0|0|4", "AM|3|0|3|0"}));
}

TEST_F(ProductionData, RawMaterialStockListsLotsWithQuantityLeft)
{
    EXPECT_EQ(reportRows("RvDsMPDisp", {"NUM_LOTE", "NOM_RAZAO_SOCIAL", "QTDDISP", "CUETOT"}),
              QStringList{"L1|FIOBRAS|60|120"});
    EXPECT_EQ(reportRows("RvDsMPDispPro", {"DES_PRODUTO", "QTDDISP"}), QStringList{"FIO NYLON|60"});
}

// A lot of the largest quantity the lot stock takes, at a cost with cents: every
// option of the window prints its value and the total, none stops at it.
TEST_F(ProductionData, RawMaterialStockPrintsTheValueOfTheLargestLot)
{
    run("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA, VLR_CUSTO) "
        "VALUES (201, 2, 'L9', 99999999999, 0, 0.26)");
    const PrintingToPdf printing(module.get());
    quorin::ScriptedDialogs dialogs;
    const struct {
        int option;
        QStringList printed;
    } cases[] = {
        // by lot: quantity, used, available, cost, value; L1 holds 60 at 2,00
        {0, {"L9 99.999.999.999,00 0,00 99.999.999.999,00 0,2600 25.999.999.999,74",
             "Total geral (2 lotes) 26.000.000.119,74"}},
        // by supplier: available, cost, value; each supplier's total, then both
        {1, {"L9 99.999.999.999,00 0,2600 25.999.999.999,74", "Total do fornecedor: 120,00",
             "Total do fornecedor: 25.999.999.999,74", "Total geral (2 lotes): 26.000.000.119,74"}},
        // by product: quantity, used, available, average cost, value
        {2, {"99.999.999.999,00 0,00 99.999.999.999,00 0,2600 25.999.999.999,74",
             "Total geral (2 linhas) 26.000.000.119,74"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        Tfrm_RelMatPrimDisp window;
        window.RdGrpTipoRel->findChildren<QRadioButton *>()[c.option]->setChecked(true);
        const QString pdf = env.root() + QStringLiteral("/estoque%1.pdf").arg(c.option);
        report_test::chooseFile(dialogs, "RvPDF", pdf);
        dialogs.clear();
        window.printButton()->click();
        for (const auto &shown : dialogs.shown())
            EXPECT_NE(shown.kind, "message") << shown.text.toStdString();
        const QString text = report_test::pdfText(pdf).simplified();
        for (const QString &expected : c.printed)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

// Every option of the RHP-by-status window: what it passes to the report and the
// statuses its dataset lists, with the laboratory named from the customers.
TEST_F(ProductionData, StatusOptionsListTheirRangeOfStatuses)
{
    run("DELETE FROM ORDEM_PRODUCAO");
    for (int status = 0; status <= 6; ++status)
        run(QStringLiteral("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, QTD_PRODUCAO, COD_PROD_MATPRI, "
                           "NUM_LOTE_MATPRIM, SITUACAO, STATUS, COD_PP, DATA_GERACAO_PP, COD_RHP, COD_LOTE, "
                           "SITUACAO_LAUDO, COD_EMP_RESP_TESTE_ESTERILIDADE) VALUES ('%1', 100, 100, 200, 'L1', "
                           "'ABERTA', %1, 'P', '2024-03-0%2', %3, %4, 'G', 50)")
                .arg(status)
                .arg(status + 1)
                .arg(status == 0 ? "'G'" : QStringLiteral("'R%1'").arg(status), status < 2 ? "'G'" : "'15G17'"));
    // a planned order without a plan date is never listed
    run("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, COD_PROD_ACAB, COD_PROD_MATPRI, NUM_LOTE_MATPRIM, SITUACAO, "
        "STATUS, COD_PP, COD_RHP, COD_LOTE, SITUACAO_LAUDO) VALUES ('9', 100, 200, 'L1', 'GERADA', 0, 'G', 'G', 'G', 'G')");

    quorin::ScriptedDialogs dialogs;
    RecordedReport report;
    quorin::commercial::ReportTarget::install(&report);
    const char *const expected[] = {"GERADA;EM PRODUÇÃO;A ESTERILIZAR;ESTERILIZADA;AGUARDANDO LAUDO;ENCAIX./CELOFANAGEM",
                                    "GERADA", "EM PRODUÇÃO", "A ESTERILIZAR", "ESTERILIZADA", "AGUARDANDO LAUDO",
                                    "ENCAIX./CELOFANAGEM", "FINALIZADA"};
    Tfrm_rel_rhps window;
    window.show();
    const QList<QRadioButton *> options = window.RdGrpOp->findChildren<QRadioButton *>();
    ASSERT_EQ(options.size(), int(std::size(expected)));
    EXPECT_TRUE(window.ChckBxData->isChecked());
    EXPECT_EQ(window.DtTmPckrIni->date(), QDate(2024, 3, 15).addDays(-20000));
    EXPECT_EQ(window.DtTmPckrFim->date(), QDate(2024, 3, 31));
    for (int i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(i);
        options[i]->setChecked(true);
        report.calls.clear();
        window.printButton()->click();
        const auto &range = Tfrm_rel_rhps::statusRanges()[i];
        EXPECT_EQ(report.calls, (QStringList{QStringLiteral("stini=%1").arg(range.first),
                                             QStringLiteral("Stfim=%1").arg(range.last),
                                             "dt_inicio=" + window.DtTmPckrIni->date().toString("dd/MM/yyyy"),
                                             "dt_fim=31/03/2024", "run rptOPAberto"}));
        QStringList situations = reportRows("RvDsOPAberto", {"SITUACAO"});
        EXPECT_EQ(situations.join(';'), QString::fromUtf8(expected[i]));
    }
    EXPECT_EQ(reportRows("RvDsOPAberto", {"NUM_RHP", "NUM_LOTE", "SITLAUDO", "NOM_RAZAO_SOCIAL"}),
              QStringList{"R6|15G17|A INFORMAR|HOSPITAL SANTA CASA"});
    quorin::commercial::ReportTarget::install(nullptr);
}
