// The five reports that main-menu entries run directly, on the demo database with a
// few rows added where the datasets' rules decide.
#include "commercial/reports_direct/DirectReports.h"
#include "platform/data/DataModule.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

// Connection name used to open the copied database in SetUp and again in TearDown to close and
// remove it, so both must use this same name.
const char *const kConnection = "direct_reports";

// Registers, products, orders and items that the rules keep or leave out.
const char *const kRows[] = {
    "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (901, 'TESTE 30 DIAS', 'N', 'S')",
    "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (902, 'TESTE BONIFICAÇÃO', 'S', 'S')",
    "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (903, 'TESTE FORA DAS VENDAS', 'N', 'N')",
    "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL, NOM_FANTASIA) VALUES (1, 990001, 'FIOS ÁGUA-MARINHA LTDA', 'ÁGUA-MARINHA')",
    "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, NOM_FANTASIA) VALUES (1, 880001, 'CLÍNICA SÃO JOÃO AÇAÍ LTDA', 'CLÍNICA AÇAÍ')",
    // 990001 sells; 990002 has no units per box and no cost; 990003 has a commission;
    // 990004 is blocked for buying and selling (situation 2).
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_SIT_PRODUTO, QTD_UND_CX, QTD_EST, VLR_CUE, MARGEM, VLR_PRC_VND_UNIT) "
    "VALUES (1, 990001, 'FIO TESTE NYLON 3-0 AÇÃO', 990001, 1, 24, 240, 48, 50, 3.5)",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_SIT_PRODUTO, QTD_UND_CX, QTD_EST, VLR_CUE, MARGEM, VLR_PRC_VND_UNIT) "
    "VALUES (1, 990002, 'FIO TESTE SEM CAIXA', 990001, 1, 0, 10, 0, 0, 2)",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_SIT_PRODUTO, QTD_UND_CX, QTD_EST) "
    "VALUES (1, 990003, 'FIO TESTE COMISSIONADO', 990001, 1, 24, 0)",
    "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_SIT_PRODUTO, QTD_UND_CX, QTD_EST) "
    "VALUES (1, 990004, 'FIO TESTE BLOQUEADO', 990001, 2, 24, 0)",
    "INSERT INTO COMISSAO_GRUPO (COD_EMP, COD_PRODUTO, PER_COMISSAO) VALUES (1, 990003, 5)",
};

// One PEDIDO_CAB row to insert, holding the flags the open-orders rule looks at, and whether the
// open-orders reports are expected to print it.
struct Order {
    int number;
    const char *invoiced;
    const char *cancelled;
    const char *quote; // nullptr: NULL
    int condition;
    bool listed;
};

// Only rows that are not invoiced, not cancelled, not a quote (N, NULL or blank) and on condition
// 901 are listed; 990002 is invoiced, 990003 cancelled, 990004 a quote, 990006 uses bonus
// condition 902 and 990007 uses condition 903, which is left out of the sales reports.
const Order kOrders[] = {
    {990001, "N", "N", "N", 901, true},
    {990002, "S", "N", "N", 901, false},
    {990003, "N", "S", "N", 901, false},
    {990004, "N", "N", "S", 901, false},
    {990005, "N", "N", nullptr, 901, true},
    {990008, "N", "N", "", 901, true}, // blank counts as no quote
    {990006, "N", "N", "N", 902, false},
    {990007, "N", "N", "N", 903, false},
};

// Each test gets a fresh copy of the demo database with kRows and kOrders added, then the
// repository project and a data module holding the direct-report datasets.
class DirectReportsTest : public ::testing::Test
{
protected:
    ReportRig rig;
    std::unique_ptr<quorin::data::DataModule> module;

    void SetUp() override
    {
        const QString database = rig.env.copyDatabase(quorin::test::Template::Demo);
        rig.env.writeSettings(database);
        QSqlDatabase db = quorin::test::TestEnvironment::open(kConnection, database);
        // kRows go in first so that the codes the orders and items name (client 880001, conditions
        // 901 to 903, product 990001) already exist.
        for (const char *sql : kRows)
            exec(db, QString::fromUtf8(sql));
        for (const Order &o : kOrders) {
            // Every order has gross 1000.00 and a commercial discount of 12.50, so its net value
            // is 987.50; a null quote is written as the bare word NULL and any other value is
            // quoted, so the blank of 990008 becomes ''.
            exec(db, QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CLIENTE, COD_COND_PGTO, "
                                    "DAT_CADASTRO, DATA_ENTREGA, SIT_FATURADO, STA_CANCELADO, ORCAMENTO, "
                                    "VLR_TOTAL_BRUTO, VLR_DESCONTO_COMERCIAL, OBSERVACAO) VALUES (1, %1, 880001, %2, "
                                    "'2026-12-01', '2026-12-20', '%3', '%4', %5, 1000.00, 12.50, 'ENTREGAR PELA MANHÃ')")
                         .arg(o.number).arg(o.condition).arg(o.invoiced, o.cancelled,
                                                             o.quote ? QStringLiteral("'%1'").arg(o.quote) : "NULL"));
            // One item per order, 3 units at a table price of 12.5, so 37.50; the packing code
            // 'P24-<order>' gives each item a text found on no other line.
            exec(db, QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, "
                                    "QTD_PEDIDO, VLR_PRC_TABELA) VALUES (1, %1, 990001, 'P24-%1', 3, 12.5)")
                         .arg(o.number));
        }
        installRepositoryProject();
        module = std::make_unique<quorin::data::DataModule>("dmTeste");
        // registerDirectReportData attaches the report datasets to this module, which the dataset
        // test then reads back through module->sds.
        registerDirectReportData(*module);
    }

    // The module goes first, then the connection is closed and removed; QSqlDatabase::database
    // returns a temporary that is gone before removeDatabase runs, so no handle to the connection
    // is left open.
    void TearDown() override
    {
        module.reset();
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // ASSERT_TRUE in a void helper returns only from the helper, so SetUp goes on after a failed
    // statement; the message carries the driver's error and the SQL text.
    static void exec(QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // Runs the report (as its menu entry does: no parameters) into a checked PDF.
    QString runToPdf(const QString &report)
    {
        // The PDF file choice is scripted with chooseFile before RunReport, so the prompt raised
        // during the run is answered with this path; a failed pdfChecks is only an EXPECT, so the
        // text is still returned and the caller's checks still run.
        const QString path = rig.outputPath(report + ".pdf");
        chooseFile(rig.dialogs, "RvPDF", path);
        rig.project.RunReport(report);
        QString check;
        EXPECT_TRUE(pdfChecks(path, &check)) << check.toStdString();
        return pdfText(path);
    }

    // The printed line of a row, found by a text it holds.
    static QString lineWith(const QString &text, const QString &needle)
    {
        // Substring match on each printed line; the first match is returned, and an empty string
        // means "not printed", which the tests use to check that a row was left out.
        for (const QString &line : text.split('\n')) {
            if (line.contains(needle))
                return line;
        }
        return QString();
    }
};

TEST_F(DirectReportsTest, OpenOrdersListOnlyOrdersThatAreOpenAndCountInSales)
{
    // Both open-orders reports must list exactly the orders marked listed; the accented client
    // name checks that the text comes through the PDF unchanged.
    for (const char *report : {"rptpedidosaberto", "rptpedidosabertoprod"}) {
        SCOPED_TRACE(report);
        const QString text = runToPdf(report);
        for (const Order &o : kOrders) {
            EXPECT_EQ(!lineWith(text, QString::number(o.number)).isEmpty(), o.listed) << o.number;
        }
        EXPECT_TRUE(text.contains("CLÍNICA SÃO JOÃO AÇAÍ LTDA"));
    }
    // The order's value is net of its commercial discount; items are quantity x table price.
    EXPECT_TRUE(lineWith(runToPdf("rptpedidosaberto"), "990001").contains("987,50"));
    const QString items = runToPdf("rptpedidosabertoprod");
    // 3 units × 12.5 table price = 37,50.
    EXPECT_TRUE(lineWith(items, "P24-990001").contains("37,50"));
}

TEST_F(DirectReportsTest, EveryReportPrintsAllTheRowsOfItsDataset)
{
    struct Case {
        const char *report;
        const char *dataSet;
        const char *firstColumn; // printed at the start of each row's line
        const char *countLine;   // %1: the number of rows
    };
    const Case cases[] = {
        {"rptpedidosaberto", "sdsPedidosAberto", "COD_PEDIDO", "%1 pedidos em aberto"},
        {"rptrelcue", "sdsrelcue", "COD_PRODUTO", "%1 produtos em estoque"},
        {"rptrelprodsemcomissao", "sdsrelprodsemcomissao", "COD_PRODUTO", "%1 produtos sem comissão cadastrada"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        const QString text = runToPdf(c.report);
        QStringList lineStarts;
        // The first word of each trimmed line, compared below with the dataset's first column, so
        // each dataset row must start a printed line.
        for (const QString &line : text.split('\n'))
            lineStarts << line.trimmed().section(' ', 0, 0);
        quorin::data::SimpleDataSet &dataSet = module->sds(c.dataSet);
        // The dataset must still be active after the run so its rows can be walked; an ASSERT here
        // ends the whole test, not only this case.
        ASSERT_TRUE(dataSet.isActive()) << "left open with this run's rows";
        // More than 2 rows shows that demo rows are printed and not only the ones this fixture
        // added.
        EXPECT_GT(dataSet.recordCount(), 2) << "demo rows besides the test's";
        EXPECT_TRUE(text.contains(QString(c.countLine).arg(dataSet.recordCount())));
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            EXPECT_TRUE(lineStarts.contains(dataSet.fieldByName(c.firstColumn)->asString()));
    }
}

TEST_F(DirectReportsTest, CostPerProductComputesBoxesTotalsAndTheCurrentMargin)
{
    const QString text = runToPdf("rptrelcue");
    // 240 units of 24 per box at 48,00 a box, sold at 3,50 a unit.
    const QString line = lineWith(text, "FIO TESTE NYLON 3-0 AÇÃO");
    // 240 units / 24 per box = 10,00 boxes; box cost 48,00; 48 / 24 = 2,00 a unit; price 3,50;
    // stored margin 50,00; current margin (3.5 − 2) / 2 = 75,00 %; 10 × 48 = 480,00 at cost; 240 ×
    // 3.5 = 840,00 at price.
    for (const char *value : {"10,00", "48,00", "2,00", "3,50", "50,00", "75,00", "480,00", "840,00"})
        EXPECT_TRUE(line.contains(value)) << value << " in " << line.toStdString();
    // No units per box and no cost: empty values instead of a failed report.
    EXPECT_FALSE(lineWith(text, "FIO TESTE SEM CAIXA").isEmpty());
}

TEST_F(DirectReportsTest, ProductListsFollowSituationAndCommission)
{
    // rptrelprod heads the supplier with its fantasy name and leaves out 990004, whose situation
    // is 2.
    const QString counting = runToPdf("rptrelprod");
    EXPECT_TRUE(counting.contains("Fornecedor: ÁGUA-MARINHA"));
    EXPECT_FALSE(lineWith(counting, "FIO TESTE NYLON 3-0 AÇÃO").isEmpty());
    EXPECT_TRUE(lineWith(counting, "FIO TESTE BLOQUEADO").isEmpty());

    // Products with a COMISSAO_GRUPO row, such as 990003 at 5 %, are left out of the list without
    // commission.
    const QString withoutCommission = runToPdf("rptrelprodsemcomissao");
    EXPECT_FALSE(lineWith(withoutCommission, "FIO TESTE NYLON 3-0 AÇÃO").isEmpty());
    EXPECT_TRUE(lineWith(withoutCommission, "FIO TESTE COMISSIONADO").isEmpty());
}

} // namespace
