// The report protocol against a real database: parameters, loading the project,
// running by name, and the data connections' open handlers and default open.
#include "ReportTestSupport.h"

#include "platform/core/AbortError.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/report/ui/StatusWindow.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <functional>

using namespace quorin::report;
using namespace report_test;
using quorin::data::DataSet;
using quorin::data::ReportDataRegistry;
using quorin::data::SimpleDataSet;

namespace {

// rptteste titles the product list with two parameters and the company name from RvdsEmpresa's
// current row. It ends with a masked sum and a count whose words are singular;plural. rptempresas
// joins both connections the other way round.
const char *const kProject = R"rav(# small reports over products and companies
report rptteste
  page size=A4 margins=10,10,10,10
  data RvdsTeste RvdsEmpresa
  band title height=10
    text "Produtos de {param:DT_INICIO} a {param:DT_FIM}, {RvdsEmpresa.NOME}" x=0 y=0 size=12 bold
  band detail height=5
    text "{COD_PRODUTO}" x=0 w=20 align=right
    text "{DES_PRODUTO}" x=25 w=100
    text "{VLR_CUE|###,##0.00}" x=130 w=30 align=right
  band summary height=6
    text "Total {sum:VLR_CUE|###,##0.00} em {count|produto;produtos}" x=0
end
report rptempresas
  data RvdsEmpresa RvdsTeste
  band detail height=5
    text "{NOME} {RvdsTeste.DES_PRODUTO}" x=0
end
)rav";

// This connection name is shared by both datasets, SetUp and TearDown.
const char *const kConnection = "report_test";

// A data module's part in the protocol: a product query whose filler reads the
// supplier code that the report window shows, and the company list.
class ReportProtocol : public ::testing::Test
{
protected:
    ReportRig rig;
    QLineEdit dbedtcodforn; // the window's control
    // The products query keeps only the supplier bound to :COD_FORN.
    SimpleDataSet products{quorin::data::connectionNamed(kConnection),
                           "SELECT COD_PRODUTO, DES_PRODUTO, VLR_CUE FROM PRODUTO "
                           "WHERE COD_FORNECEDOR = :COD_FORN ORDER BY COD_PRODUTO"};
    SimpleDataSet companies{quorin::data::connectionNamed(kConnection),
                            "SELECT COD_EMP, NOM_FANTASIA AS NOME FROM EMPRESA ORDER BY COD_EMP"};

    // Two companies are inserted, and three products: two for supplier 1 and one for supplier 2.
    // Both datasets are then registered under the connection names the project uses.
    void SetUp() override
    {
        QSqlDatabase db = quorin::test::TestEnvironment::open(kConnection, rig.env.copyDatabase());
        for (const char *sql : {
                 "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (1, 'Cão & Ação Ltda')",
                 "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (2, 'Outra')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, VLR_CUE) "
                 "VALUES (1, 10, 'AÇÃO CONTÍNUA', 1, 12.5)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, VLR_CUE) "
                 "VALUES (1, 11, 'Fio de sutura', 1, 1000.1)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, VLR_CUE) "
                 "VALUES (1, 12, 'Gaze estéril', 2, 3.4)"}) {
            QSqlQuery query(db);
            // The SQL is read as UTF-8 so the accented names reach the database as written. A
            // failing insert stops the test with the driver's text.
            ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << query.lastError().text().toStdString();
        }
        // Supplier 1 is the default filter, which selects products 10 and 11.
        dbedtcodforn.setText("1");
        // The parameter is typed Integer, so a text such as "abc" fails when it is set, as a later
        // test checks.
        products.paramByName("COD_FORN").setDataType(quorin::data::FieldType::Integer);
        // On every open, beforeOpen copies the control's current text into the parameter, so each
        // run filters by what the window shows at that moment.
        products.beforeOpen = [this](DataSet &) {
            products.paramByName("COD_FORN").setAsString(dbedtcodforn.text());
        };
        auto &registry = ReportDataRegistry::instance();
        // The handler closes an open dataset and opens it again, so every run executes the query
        // afresh. The second check opens the dataset whether it was closed just now or was never
        // open.
        registry.addConnection("RvdsTeste", &products, [this] {
            if (products.isActive())
                products.close();
            if (!products.isActive())
                products.open();
        });
        registry.addConnection("RvdsEmpresa", &companies); // the engine's default open
    }

    void TearDown() override
    {
        // The datasets are closed before their connection, which is then closed and removed, so
        // the next test can register the same name again.
        products.close();
        companies.close();
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // The options dialog is scripted to choose HTML output to a file in the rig's output folder.
    // The report then runs, and the file's text is returned for content checks.
    QString runToHtml(const QString &report, const QString &name)
    {
        const QString path = rig.outputPath(name);
        chooseFile(rig.dialogs, "RvHTML", path);
        rig.project.RunReport(report);
        return readText(path);
    }
};

TEST_F(ReportProtocol, ParametersAreOneListForTheWholeRun)
{
    installProject(QString::fromUtf8(kProject));
    rig.project.SetReportParam("DT_INICIO", "01/03/2026");
    rig.project.SetReportParam("dt_inicio", "02/03/2026"); // the same name
    rig.project.SetReportParam("DT_FIM", "31/03/2026");
    // The later value replaces the earlier one under the case-insensitive name.
    EXPECT_EQ(rig.project.reportParam("DT_INICIO"), "02/03/2026");
    EXPECT_TRUE(runToHtml("rptteste", "a.html").contains("Produtos de 02/03/2026 a 31/03/2026"));

    // An empty value removes the name; the other one keeps its text for later reports.
    rig.project.SetReportParam("DT_FIM", "");
    EXPECT_FALSE(rig.project.reportParam("DT_FIM").has_value());
    // The removed parameter prints as empty text, leaving nothing between "a" and the comma.
    EXPECT_TRUE(runToHtml("rptteste", "b.html").contains("Produtos de 02/03/2026 a ,"));
}

TEST_F(ReportProtocol, AMissingProjectFailsWithItsTextAndTheNextRunTriesAgain)
{
    // The message quotes the project path with the platform's native separators.
    const QString expected = "The following reporting project does not exist:\n\""
        + QDir::toNativeSeparators(projectPath()) + "\"";
    try {
        rig.project.RunReport("rptteste");
        FAIL() << "the run must fail";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), expected);
    }
    // The load fails before the options dialog, and no dataset is opened.
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << "no dialog, no output";
    EXPECT_FALSE(products.isActive());

    // A print handler shows it in the standard error box.
    EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptteste"); }));
    // The guarded run shows exactly one message, with the program's title and the error icon.
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, expected);
    EXPECT_EQ(rig.dialogs.shown()[0].title, "Quorin");
    EXPECT_EQ(rig.dialogs.shown()[0].icon, quorin::MessageIcon::Error);

    // Once the file exists the next run succeeds, so a failed load is not remembered.
    installProject(QString::fromUtf8(kProject));
    EXPECT_TRUE(runToHtml("rptteste", "a.html").contains("Fio de sutura"));

    // Once loaded the project stays: removing the file changes nothing for this run.
    QFile::remove(projectPath());
    EXPECT_TRUE(runToHtml("rptteste", "b.html").contains("Fio de sutura"));
}

TEST_F(ReportProtocol, AnUnknownNameRunsNothingAndLetterCaseIsIgnored)
{
    installProject(QString::fromUtf8(kProject));
    // An unknown name opens no dialog, writes no output and never opens the products dataset.
    rig.project.RunReport("rptnaoexiste");
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_FALSE(products.isActive());

    // The upper-case name still finds rptteste.
    EXPECT_TRUE(runToHtml("RPTTESTE", "a.html").contains("AÇÃO CONTÍNUA"));
}

TEST_F(ReportProtocol, EveryRunReadsTheWindowsCurrentFilter)
{
    installProject(QString::fromUtf8(kProject));
    const QString first = runToHtml("rptteste", "first.html");
    EXPECT_TRUE(first.contains("Fio de sutura"));
    EXPECT_FALSE(first.contains("Gaze estéril"));
    // Supplier 1's costs sum to 12.5 + 1000.1 = 1012.60, printed with a dot for thousands and a
    // comma for decimals. A count of 2 picks the plural word.
    EXPECT_TRUE(first.contains("Total 1.012,60 em 2 produtos"));

    // The dataset stays open with the first run's rows; the handler reopens it.
    ASSERT_TRUE(products.isActive());
    // Changing only the control's text is enough, because beforeOpen reads it when the handler
    // reopens the dataset.
    dbedtcodforn.setText("2");
    const QString second = runToHtml("rptteste", "second.html");
    EXPECT_TRUE(second.contains("Gaze estéril"));
    EXPECT_FALSE(second.contains("Fio de sutura"));
    // The "<" right after "produto" shows that the singular word ends there and is not the start
    // of "produtos".
    EXPECT_TRUE(second.contains("Total 3,40 em 1 produto<")) << "one in the singular";
}

TEST_F(ReportProtocol, TheDefaultOpenPutsTheDatasetBackAsItWas)
{
    installProject(QString::fromUtf8(kProject));
    struct Case {
        const char *name;
        bool open;
        bool filtered; // only the second company
        int recNo;
        const char *printed;
    };
    // The default open must leave the dataset as found: its active state, its filter flag and,
    // when open, its record number. Closed, it prints the first company; open on row 2 or filtered
    // to company 2, it prints "Outra".
    const Case cases[] = {
        {"closed: opened for the report, closed after", false, false, 0, "Cão & Ação Ltda"},
        {"open on its second row", true, false, 2, "Outra"},
        {"open with a filter", true, true, 1, "Outra"},
    };
    // The filter keeps only company 2 and takes effect only in the case that sets filtered.
    companies.setFilter([](const DataSet &d) { return d.fieldByName("COD_EMP")->asInteger() == 2; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a closed dataset, so the filter flag is set before any open.
        companies.close();
        companies.setFiltered(c.filtered);
        if (c.open) {
            companies.open();
            companies.setRecNo(c.recNo);
        }
        const QString html = runToHtml("rptteste", "r.html");
        // Names are HTML-escaped in the output, for example "&" becomes "&amp;", so the expected
        // text is escaped the same way.
        EXPECT_TRUE(html.contains(QString(c.printed).toHtmlEscaped())) << html.toStdString();
        EXPECT_EQ(companies.isActive(), c.open);
        EXPECT_EQ(companies.isFiltered(), c.filtered);
        EXPECT_FALSE(companies.controlsDisabled());
        if (c.open)
            EXPECT_EQ(companies.recNo(), c.recNo);
    }
}

TEST_F(ReportProtocol, ADatasetThatFailsToOpenStopsTheReportAndLeavesNothingBehind)
{
    installProject(QString::fromUtf8(kProject));
    dbedtcodforn.setText("abc"); // not a supplier code
    // The output folder is created empty, so any output or scratch file left behind would show in
    // the final check.
    QDir().mkpath(rig.outputPath("out"));
    const QString path = rig.outputPath("out/never.pdf");
    chooseFile(rig.dialogs, "RvPDF", path);
    // rptempresas uses both connections: companies through the default open, and products, whose
    // "abc" parameter fails.
    EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptempresas"); }));
    EXPECT_EQ(rig.dialogs.lastText(), "'abc' is not a valid integer value");
    EXPECT_TRUE(QDir(rig.outputPath("out")).isEmpty()) << "no file and no scratch file";
    EXPECT_FALSE(companies.isActive()) << "the connection opened by default is closed again";
    EXPECT_FALSE(companies.controlsDisabled());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<StatusWindow *>(w) && w->isVisible()) << "no status window left";
}

TEST_F(ReportProtocol, AReportOnAConnectionThatDoesNotExistShowsAClearError)
{
    installProject(QString::fromUtf8(kProject) + R"rav(
report rptsemconexao
  data RvdsNaoExiste
  band detail height=5
    text "{X}"
end
)rav");
    rig.dialogs.onModal([](QDialog *) { return int(QDialog::Accepted); });
    EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptsemconexao"); }));
    // The message names both the report and the missing connection.
    EXPECT_EQ(rig.dialogs.lastText(), "Relatório rptsemconexao: a conexão de dados RvdsNaoExiste não existe");
}

// The database fails on the second row only (its scaled cost no longer fits an
// integer): the first row has been fetched by then, and must not be printed alone.
TEST_F(ReportProtocol, ADatasetThatFailsWhileFetchingShowsItsErrorAndPrintsNothing)
{
    installProject(QString::fromUtf8(kProject));
    // Supplier 1's first cost becomes 125,000,000 and its second about 10,001,000,000, so the
    // failure comes on the second row.
    const QString failing = "SELECT COD_PRODUTO, DES_PRODUTO, CAST(VLR_CUE * 10000000 AS INTEGER) AS VLR_CUE "
                            "FROM PRODUTO WHERE COD_FORNECEDOR = :COD_FORN ORDER BY COD_PRODUTO";
    QString expected;
    {
        // The failing query is run directly for supplier 1 to take the database's own error text
        // as the expectation.
        QSqlQuery direct(QSqlDatabase::database(kConnection));
        ASSERT_TRUE(direct.exec(QString(failing).replace(":COD_FORN", "1")));
        ASSERT_TRUE(direct.next()) << "the first row is fetched";
        ASSERT_FALSE(direct.next());
        ASSERT_TRUE(direct.lastError().isValid()) << "the second row fails";
        expected = quorin::data::DatabaseError::from(direct.lastError()).text();
    }
    products.setSql(failing);
    products.paramByName("COD_FORN").setDataType(quorin::data::FieldType::Integer);

    const struct {
        const char *destination;
        std::function<void(const QString &folder)> choose;
    } cases[] = {
        {"file", [&](const QString &folder) { chooseFile(rig.dialogs, "RvPDF", folder + "/half.pdf"); }},
        {"preview", [&](const QString &) { rig.dialogs.onModal([](QDialog *) { return int(QDialog::Accepted); }); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.destination);
        const QString folder = rig.outputPath(c.destination);
        QDir().mkpath(folder);
        // Dialogs are cleared per case, so the counts below refer to this run only.
        rig.dialogs.clear();
        c.choose(folder);
        EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptteste"); }));
        ASSERT_FALSE(rig.dialogs.shown().isEmpty());
        EXPECT_EQ(rig.dialogs.lastText(), expected);
        EXPECT_EQ(rig.dialogs.shown().last().icon, quorin::MessageIcon::Error);
        // The options dialog is the only modal one allowed; a second would mean the preview opened
        // with the rows fetched so far.
        int modals = 0;
        for (const auto &shown : rig.dialogs.shown())
            modals += shown.kind == "modal";
        EXPECT_EQ(modals, 1) << "the output options only: no preview";
        EXPECT_TRUE(QDir(folder).isEmpty()) << "no file and no scratch file";
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<StatusWindow *>(w) && w->isVisible()) << "no status window left";
    }
}

TEST_F(ReportProtocol, CancellingTheOptionsOrTheFileNameGeneratesNothing)
{
    installProject(QString::fromUtf8(kProject));
    rig.project.RunReport("rptteste"); // the scripted options dialog is cancelled
    chooseFile(rig.dialogs, "RvPDF", QString()); // no file name given
    rig.project.RunReport("rptteste");
    // Neither cancelled run opened the products dataset, so the query runs only after both the
    // options and a file name are given.
    EXPECT_FALSE(products.isActive());
}

} // namespace
