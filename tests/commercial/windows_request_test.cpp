/*
 * Runs the whole path from a menu entry to a rendered HTML file on a copy of the demo database.
 * SetUp writes a two-report project file, registers dmQuorin with the menu dispatcher and
 * registers the windows. Each menu click opens a modal window handled by a callback queued on
 * dialogs.onModal; the callback shows and fills the window, queues the answer for the output
 * options dialog and the file name, and clicks print. The test then reads the HTML file back and
 * checks headings, detail rows and which dialogs were shown.
 */
#include "windows_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/core/WindowsPath.h"
#include "platform/report/output/Renderers.h"
#include "platform/report/ui/OutputOptionsDialog.h"
#include "shell/menu/MenuDispatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

using namespace quorin;

// From the menu entry to the report: the window opens with its preset period, its print
// button passes the dates and runs the report, whose dataset reads the same window.
class SalesRequest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        // Chosen before the base SetUp so that call sees the demo template.
        templateKind = test::Template::Demo;
        WindowsFixture::SetUp();
        commercial::ReportTarget::install(nullptr); // dmQuorin's own report project
        menu::MenuDispatch::registerDataModule(dmQuorin);
        commercial::registerCommercialReportWindows();
        // Two layouts, each naming its dataset; title lines print parameter values, and detail
        // lines join fields with ';', the separator the row regexes below look for.
        writeProject("report rptvndvendedor\n"
                     "  data Rvdsvndvendedor\n"
                     "  band title height=8\n"
                     "    text \"De {param:DT_INICIO} a {param:DT_FIM}\" x=0 y=0 w=120\n"
                     "  band detail height=5\n"
                     "    text \"{NOM_VENDEDOR};{DES_PRODUTO};{TOTVND}\" x=0 y=0 w=190\n"
                     "end\n"
                     "report rptvndcliente\n"
                     "  data Rvdsvndcliente\n"
                     "  band title height=8\n"
                     "    text \"Vendedor {param:cod_vendedor}\" x=0 y=0 w=120\n"
                     "  band detail height=5\n"
                     "    text \"{NOM_RAZAO_SOCIAL};{TOTNOTA}\" x=0 y=0 w=190\n"
                     "end\n");
    }

    // The Windows-style path is mapped to a local one and its directory created; the file is
    // overwritten. An ASSERT here returns only from this function.
    static void writeProject(const QByteArray &text)
    {
        const QString path = mapWindowsPath(QStringLiteral("C:\\QVT\\Quorinapp\\Qvtrel.rav"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Opens the menu entry, fills the window, prints to an HTML file and returns its text.
    QString printFromMenu(const QString &item, const std::function<void(QDialog *)> &fill)
    {
        // One output file per menu item under the test root, so cases cannot read each other's
        // output.
        const QString output = env.root() + "/" + item + ".html";
        // The callback returns Rejected, so the window's exec ends as if the user left it after
        // printing.
        dialogs.onModal([&](QDialog *window) {
            window->show();
            fill(window);
            // Queued before the click so the options dialog and file prompt that print raises find
            // their answers waiting.
            chooseHtml(output);
            // Clicks the first of these names the window has and stops there.
            for (const char *name : {"btnChama", "BitBtn1"}) {
                if (auto *print = window->findChild<QAbstractButton *>(name)) {
                    print->click();
                    break;
                }
            }
            return int(QDialog::Rejected);
        });
        menu::MenuDispatch::click(item);
        QFile file(output);
        // An empty string when no file was written, for instance when validation stopped the
        // print.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The output options dialog sends the report to an HTML file.
    void chooseHtml(const QString &path)
    {
        // Index of the RvHTML renderer in the file renderer list; the last match wins, and it
        // stays -1 when there is none.
        int html = -1;
        for (size_t i = 0; i < report::fileRenderers().size(); ++i) {
            if (qstrcmp(report::fileRenderers()[i].component, "RvHTML") == 0)
                html = int(i);
        }
        dialogs.onModal([html](QDialog *window) {
            auto *options = qobject_cast<report::OutputOptionsDialog *>(window);
            EXPECT_NE(options, nullptr);
            if (!options)
                return int(QDialog::Rejected);
            options->rbFile->setChecked(true);
            options->cbFormat->setCurrentIndex(html);
            return int(QDialog::Accepted);
        });
        // Answers the file-name prompt with the requested output path.
        dialogs.fileName(path);
    }
};

// Captures the preset dates at show, prints to HTML, and checks the title carries those dates in
// dd/MM/yyyy and that detail rows exist.
TEST_F(SalesRequest, SalesBySellerFromTheMenuToTheReport)
{
    const QString output = env.root() + "/vendedor.html";
    QDate start, end;
    bool printed = false;
    dialogs.onModal([&](QDialog *window) {
        window->show();
        start = window->findChild<QDateEdit *>("DateTimePicker1")->date();
        end = window->findChild<QDateEdit *>("DateTimePicker2")->date();
        chooseHtml(output);
        window->findChild<QAbstractButton *>("btnChama")->click();
        printed = true;
        EXPECT_TRUE(window->isVisible()) << "open until the user leaves it";
        return int(QDialog::Rejected);
    });
    menu::MenuDispatch::click("Vendaporvendedor1");

    ASSERT_TRUE(printed);
    EXPECT_EQ(start, QDate(2026, 2, 13));
    EXPECT_EQ(end, QDate(2026, 3, 15));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no report file; shown: " << dialogs.texts().join(" | ").toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("De 13/02/2026 a 15/03/2026"));
    // Matches a cell holding name, product and a comma-decimal total, e.g. ">A;B;1.234,50<", which
    // only a detail row produces.
    EXPECT_TRUE(html.contains(QRegularExpression(">[^<;]+;[^<;]+;[0-9.]+,[0-9]{2}<"))) << "rows of the period";
    EXPECT_EQ(commercial::filterWindow("frm_vndvendedor"), nullptr) << "freed after closing";
}

// With the seller blank, print stops at validation: the shown list holds the window and one
// message, with no options dialog and no error box.
TEST_F(SalesRequest, RequiredSellerLeftBlankStopsBeforeAnyOutput)
{
    dialogs.onModal([&](QDialog *window) {
        window->show();
        window->findChild<QAbstractButton *>("BitBtn1")->click();
        return int(QDialog::Rejected);
    });
    menu::MenuDispatch::click("Vendaporcliente1");
    QStringList shown;
    for (const auto &s : dialogs.shown())
        shown << s.kind + ": " + s.text;
    EXPECT_EQ(shown, QStringList({"modal: frm_cmpclie", "message: Informe o código do vendedor."}))
        << "no options dialog, no error box";
}

TEST_F(SalesRequest, CommissionNoticeBeforeTheWindowOnlyFromTheCommissionMenu)
{
    struct Case {
        const char *item;
        int notices;
    };
    // Each window's two menu entries expect counts one apart; the test's name places the extra
    // notice before the window, for the entries expecting two.
    for (const Case &c : {Case{"Comissoporvendedorcliente2", 2}, Case{"Comissoporvendedorcliente1", 1},
                          Case{"Comissoporvendedorfornecedor2", 2}, Case{"Comissoporvendedorfornecedor1", 1}}) {
        SCOPED_TRACE(c.item);
        dialogs.clear();
        // Switches back to the fixture's report target for these prints, replacing dmQuorin's own
        // project installed in SetUp.
        commercial::ReportTarget::install(&report);
        dialogs.onModal([&](QDialog *window) {
            window->show();
            window->findChild<QLineEdit *>("DBEdit1")->setText("1");
            window->findChild<QAbstractButton *>("BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        menu::MenuDispatch::click(c.item);
        // Counts shown texts containing the notice's opening words, across the window's show and
        // its print.
        EXPECT_EQ(dialogs.texts().filter("1. Antes de rodar o relátorio").size(), c.notices);
    }
}

// A reversed period or a seller with no sales must still render the heading, with no detail row
// and no message box; the selling seller is the contrast that proves the row check can pass.
TEST_F(SalesRequest, PeriodsAndSellersThatSelectNothingGiveAnEmptyReportAndNoErrorBox)
{
    struct Case {
        const char *title;
        QString item;
        std::function<void(QDialog *)> fill;
        QString heading;
        bool rows;
    };
    // Returns a fill function capturing both dates by value, so it can outlive this call.
    const auto dates = [](QDate start, QDate end) {
        return [=](QDialog *w) {
            w->findChild<QDateEdit *>("DateTimePicker1")->setDate(start);
            w->findChild<QDateEdit *>("DateTimePicker2")->setDate(end);
        };
    };
    const Case cases[] = {
        {"start after end", "Vendaporvendedor1", dates(QDate(2026, 3, 15), QDate(2026, 2, 13)),
         "De 15/03/2026 a 13/02/2026", false},
        {"seller without sales", "Vendaporcliente1",
         [&](QDialog *w) {
             dates(QDate(2026, 1, 1), QDate(2026, 3, 15))(w);
             w->findChild<QLineEdit *>("DBEdit1")->setText("99999");
         },
         "Vendedor 99999", false},
        {"a selling seller, for contrast", "Vendaporcliente1",
         [&](QDialog *w) {
             dates(QDate(2026, 1, 1), QDate(2026, 3, 15))(w);
             w->findChild<QLineEdit *>("DBEdit1")->setText("4");
         },
         "Vendedor 4", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.clear();
        const QString html = printFromMenu(c.item, c.fill);
        EXPECT_TRUE(html.contains(c.heading)) << dialogs.texts().join(" | ").toStdString();
        // Looser than the first test's pattern: a ';' inside a cell whose text ends in a
        // comma-decimal number.
        EXPECT_EQ(html.contains(QRegularExpression(">[^<;]+;[^<]*[0-9],[0-9]{2}<")), c.rows);
        for (const auto &shown : dialogs.shown())
            EXPECT_NE(shown.kind, "message") << shown.text.toStdString();
    }
}
