// The report protocol: parameters, loading the project, running by name, and the
// data connections' open handlers and default open.
#include "MemoryDataset.h"
#include "ReportTestSupport.h"

#include "platform/core/AbortError.h"
#include "platform/report/DataConnection.h"
#include "platform/report/ui/StatusWindow.h"
#include "platform/ui/ErrorGuard.h"

#include <QDialog>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorin::report;
using namespace report_test;
using FT = FieldType;

namespace {

const char *const kProject = R"rav(# two small reports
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
    text "Total {sum:VLR_CUE|###,##0.00} em {count} produtos" x=0
end
)rav";

// A window's filter control, read by the dataset's filler as it opens.
struct FakeWindow {
    QString supplier = QStringLiteral("1");
};

class ReportProtocol : public ::testing::Test
{
protected:
    ReportRig rig;
    FakeWindow window;
    MemoryDataset products{QStringLiteral("sdsTeste"),
                           {{"COD_PRODUTO", FT::Integer}, {"DES_PRODUTO", FT::Text},
                            {"VLR_CUE", FT::Decimal}, {"COD_FORNECEDOR", FT::Integer}}};
    MemoryDataset companies{QStringLiteral("sdsEmpresa"), {{"COD_EMP", FT::Integer}, {"NOME", FT::Text}}};
    DataConnection productsConnection{QStringLiteral("RvdsTeste"), products, DataConnection::reopen};
    DataConnection companiesConnection{QStringLiteral("RvdsEmpresa"), companies};

    const std::vector<QVariantList> allProducts = {
        {10, "AÇÃO CONTÍNUA", "12.50", 1}, {11, "Fio de sutura", "1000.10", 1}, {12, "Gaze estéril", "3.40", 2},
    };

    void SetUp() override
    {
        companies.setRows({{1, "Cão & Ação Ltda"}, {2, "Outra"}});
        // The filler: the rows of the supplier that the window shows right now.
        products.beforeOpen = [this] {
            std::vector<QVariantList> rows;
            for (const QVariantList &row : allProducts) {
                if (row[3].toString() == window.supplier)
                    rows.push_back(row);
            }
            products.setRows(rows);
        };
    }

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
    EXPECT_EQ(rig.project.reportParam("DT_INICIO"), "02/03/2026");
    EXPECT_TRUE(runToHtml("rptteste", "a.html").contains("Produtos de 02/03/2026 a 31/03/2026"));

    // An empty value removes the name; the other one keeps its text for later reports.
    rig.project.SetReportParam("DT_FIM", "");
    EXPECT_FALSE(rig.project.reportParam("DT_FIM").has_value());
    EXPECT_TRUE(runToHtml("rptteste", "b.html").contains("Produtos de 02/03/2026 a ,"));
}

TEST_F(ReportProtocol, AMissingProjectFailsWithItsTextAndTheNextRunTriesAgain)
{
    const QString expected = "The following reporting project does not exist:\n\""
        + QDir::toNativeSeparators(projectPath()) + "\"";
    try {
        rig.project.RunReport("rptteste");
        FAIL() << "the run must fail";
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), expected);
    }
    EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << "no dialog, no output";
    EXPECT_EQ(products.opens, 0);

    // A print handler shows it in the standard error box.
    EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptteste"); }));
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(rig.dialogs.shown()[0].text, expected);
    EXPECT_EQ(rig.dialogs.shown()[0].title, "Quorin");
    EXPECT_EQ(rig.dialogs.shown()[0].icon, quorin::MessageIcon::Error);

    installProject(QString::fromUtf8(kProject));
    EXPECT_TRUE(runToHtml("rptteste", "a.html").contains("Fio de sutura"));

    // Once loaded the project stays: removing the file changes nothing for this run.
    QFile::remove(projectPath());
    EXPECT_TRUE(runToHtml("rptteste", "b.html").contains("Fio de sutura"));
}

TEST_F(ReportProtocol, AnUnknownNameRunsNothingAndLetterCaseIsIgnored)
{
    installProject(QString::fromUtf8(kProject));
    rig.project.RunReport("rptnaoexiste");
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(products.opens, 0);

    EXPECT_TRUE(runToHtml("RPTTESTE", "a.html").contains("AÇÃO CONTÍNUA"));
}

TEST_F(ReportProtocol, EveryRunReadsTheWindowsCurrentFilter)
{
    installProject(QString::fromUtf8(kProject));
    const QString first = runToHtml("rptteste", "first.html");
    EXPECT_TRUE(first.contains("Fio de sutura"));
    EXPECT_FALSE(first.contains("Gaze estéril"));
    EXPECT_TRUE(first.contains("Total 1.012,60 em 2 produtos"));

    // The dataset is still open from the first run; the handler reopens it.
    ASSERT_TRUE(products.isActive());
    window.supplier = "2";
    const QString second = runToHtml("rptteste", "second.html");
    EXPECT_TRUE(second.contains("Gaze estéril"));
    EXPECT_FALSE(second.contains("Fio de sutura"));
    EXPECT_TRUE(second.contains("Total 3,40 em 1 produtos"));
    EXPECT_EQ(products.opens, 2);
}

TEST_F(ReportProtocol, TheDefaultOpenRestoresStateRowAndFilter)
{
    installProject(QString::fromUtf8(kProject));
    struct Case {
        const char *name;
        bool open;
        FilterSettings filter;
        int record;
        const char *printedCompany;
    };
    const Case cases[] = {
        {"closed: opened for the report, closed after", false, {}, 0, "Cão & Ação Ltda"},
        {"open on its second row", true, {}, 2, "Outra"},
        {"open with a filter", true, {"COD_EMP=2", true}, 1, "Outra"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        companies.close();
        companies.setFilterSettings(c.filter);
        if (c.open) {
            companies.open();
            companies.moveToRecord(c.record);
        }
        const QString html = runToHtml("rptteste", "r.html");
        EXPECT_TRUE(html.contains(QString(c.printedCompany).toHtmlEscaped())) << html.toStdString();
        EXPECT_EQ(companies.isActive(), c.open);
        EXPECT_EQ(companies.filterSettings(), c.filter);
        EXPECT_EQ(companies.controlsDisabled, 0);
        if (c.open)
            EXPECT_EQ(companies.recordNumber(), c.record);
    }
}

TEST_F(ReportProtocol, ADatasetThatFailsToOpenStopsTheReportAndLeavesNothingBehind)
{
    installProject(QString::fromUtf8(kProject));
    products.beforeOpen = [] { throw quorin::UserError("'' is not a valid integer value"); };
    const QString path = rig.outputPath("out/never.pdf");
    QDir().mkpath(rig.outputPath("out"));
    chooseFile(rig.dialogs, "RvPDF", path);
    EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptteste"); }));
    EXPECT_EQ(rig.dialogs.lastText(), "'' is not a valid integer value");
    EXPECT_TRUE(QDir(rig.outputPath("out")).isEmpty()) << "no file and no scratch file";
    EXPECT_FALSE(companies.isActive()) << "a connection opened by default is closed again";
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
    EXPECT_EQ(rig.dialogs.lastText(), "Report rptsemconexao: the data connection RvdsNaoExiste does not exist");
}

TEST_F(ReportProtocol, CancellingTheOptionsOrTheFileNameGeneratesNothing)
{
    installProject(QString::fromUtf8(kProject));
    rig.project.RunReport("rptteste"); // the scripted options dialog is cancelled
    chooseFile(rig.dialogs, "RvPDF", QString()); // no file name given
    rig.project.RunReport("rptteste");
    EXPECT_EQ(products.opens, 0);
}

} // namespace
