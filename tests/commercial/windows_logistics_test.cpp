// The report windows of stock, loads, labels, purchases and fiscal lists that do
// more than the pattern: what they pass to the report project, what they run, and
// what the dataset they feed reads from them.
#include "windows_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "platform/data/DataSet.h"
#include "platform/data/ReportDataRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace quorin::commercial;

namespace {

// The window is created by class name and owned by the returned pointer, so each loop case that
// calls open gets a new window that is destroyed at the end of that iteration.
std::unique_ptr<QDialog> open(const char *className)
{
    std::unique_ptr<QDialog> window(createFilterWindow(QString::fromLatin1(className)));
    window->show();
    return window;
}

// setText sets the value directly without key events, so an input validator on the edit does not
// filter it; the digits-only check is therefore tested with QTest::keyClicks.
void setText(QDialog &window, const char *edit, const QString &text)
{
    window.findChild<QLineEdit *>(edit)->setText(text);
}

// item is an index into the radio buttons in the order findChildren returns them.
void choose(QDialog &window, const char *group, int item)
{
    window.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>().at(item)->setChecked(true);
}

// Index of the checked radio button in the same order as choose uses, or −1 when none is checked.
int chosen(QDialog &window, const char *group)
{
    const auto items = window.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return i;
    }
    return -1;
}

// BitBtn1 is the print button of these windows unless another name is given.
void press(QDialog &window, const char *button = "BitBtn1")
{
    window.findChild<QAbstractButton *>(button)->click();
}

} // namespace

class LogisticsWindows : public WindowsFixture
{
};

// Each case opens a new window, so a size of −1 really means no size choice; the order item sets
// the series to OC (0) or 01 (1), and NumReg carries the volumes whether or not a size was chosen.
TEST_F(LogisticsWindows, DispatchLabelSizeChoosesTheReportAndTheOrderFlagTheSeries)
{
    struct Case {
        int size; // -1: none chosen
        int order;
        const char *report; // nullptr: none runs
        const char *series;
    };
    const Case cases[] = {
        {0, 0, "rptEtqDesp1006", "OC"}, {0, 1, "rptEtqDesp1006", "01"},
        {1, 0, "rptEtqDespacho", "OC"}, {1, 1, "rptEtqDespacho", "01"},
        {2, 0, "rptEtqDesp1005", "OC"}, {2, 1, "rptEtqDesp1005", "01"},
        {-1, 0, nullptr, "OC"},         {-1, 1, nullptr, "01"},
    };
    // Invoice 14 exists, uncancelled, in both series, so the invoice check passes for every case
    // here.
    for (const char *series : {"OC", "01"})
        execute(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, STA_DEV_CANCEL) "
                               "VALUES (1, 14, '%1', 1, 'N')").arg(series));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " order " << c.order);
        auto window = open("Tfrm_etqdespacho");
        // A new window starts on item 1 of the order group and series 01.
        EXPECT_EQ(chosen(*window, "RdGrpPedido"), 1) << "invoice labels when the window opens";
        EXPECT_EQ(window->findChild<QLineEdit *>("edtCS")->text(), "01");
        setText(*window, "edtCarga", "14");
        setText(*window, "edtQtdVol", "3");
        if (c.size >= 0)
            choose(*window, "RdGrpTamanho", c.size);
        choose(*window, "RdGrpPedido", c.order);
        // Calls and dialogs are cleared after filling in the window, so only what the press does
        // is compared.
        report.calls.clear();
        dialogs.clear();
        press(*window);

        EXPECT_EQ(window->findChild<QLineEdit *>("edtCS")->text(), c.series);
        if (c.report) {
            EXPECT_EQ(report.calls, QStringList({"NumReg=3", QStringLiteral("run %1").arg(c.report)}));
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            // With no size chosen NumReg is already set, but nothing runs and the size message is
            // shown.
            EXPECT_EQ(report.calls, QStringList({"NumReg=3"}));
            EXPECT_EQ(dialogs.lastText(), "Informe o tamanho da etiqueta.");
        }
    }
}

TEST_F(LogisticsWindows, DispatchLabelNeedsAnInvoiceNumberAndAtLeastOneVolume)
{
    auto window = open("Tfrm_etqdespacho");
    choose(*window, "RdGrpTamanho", 0);
    // Typed key by key, only the digits 1 and 4 are kept.
    QTest::keyClicks(window->findChild<QLineEdit *>("edtCarga"), "1a4-");
    EXPECT_EQ(window->findChild<QLineEdit *>("edtCarga")->text(), "14") << "digits only";

    const struct {
        const char *invoice;
        const char *volumes;
        const char *message;
    } refused[] = {
        {"", "3", "Informe o número da nota fiscal."},
        {"14", "", "Informe a quantidade de volumes."},
        {"14", "0", "Informe a quantidade de volumes: no mínimo 1."},
    };
    // One window for all cases; each refusal shows its message and makes no call at all, not even
    // NumReg.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.message);
        setText(*window, "edtCarga", r.invoice);
        setText(*window, "edtQtdVol", r.volumes);
        report.calls.clear();
        press(*window);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(r.message));
        EXPECT_TRUE(report.calls.isEmpty());
    }
}

// A number absent from the chosen series, or cancelled there, prints nothing and says so.
TEST_F(LogisticsWindows, DispatchLabelRefusesAnInvoiceMissingFromItsSeries)
{
    // The only invoice 14 in series OC belongs to company 2, and the first case expects the labels
    // to print from it; invoice 15 in series 01 is cancelled, and 16 does not exist.
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, STA_DEV_CANCEL) "
            "VALUES (2, 14, 'OC', 1, 'N')");
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, STA_DEV_CANCEL) "
            "VALUES (1, 15, '01', 1, 'S')");
    const struct {
        const char *invoice;
        int order;
        const char *message; // nullptr: the labels print
    } cases[] = {
        {"14", 0, nullptr},
        {"14", 1, "Nota fiscal 14 da série 01 não encontrada ou cancelada."},
        {"15", 1, "Nota fiscal 15 da série 01 não encontrada ou cancelada."},
        {"16", 0, "Nota fiscal 16 da série OC não encontrada ou cancelada."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.invoice << " order " << c.order);
        auto window = open("Tfrm_etqdespacho");
        setText(*window, "edtCarga", c.invoice);
        setText(*window, "edtQtdVol", "2");
        choose(*window, "RdGrpTamanho", 0);
        choose(*window, "RdGrpPedido", c.order);
        report.calls.clear();
        dialogs.clear();
        press(*window);
        if (c.message) {
            EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message));
            EXPECT_FALSE(report.calls.contains("run rptEtqDesp1006"));
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_TRUE(report.calls.contains("run rptEtqDesp1006"));
        }
    }
}

// The label dataset reads the window; it is closed after every print so that the next
// one reads the window again.
TEST_F(LogisticsWindows, DispatchLabelDataSetReadsTheWindowAndIsClosedAfterPrinting)
{
    // Invoice 14 is valid in series OC and cancelled in series 01.
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, STA_DEV_CANCEL, VLR_TOT_VOL) "
            "VALUES (1, 14, 'OC', 1, 'N', 3)");
    execute("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, STA_DEV_CANCEL, VLR_TOT_VOL) "
            "VALUES (1, 14, '01', 1, 'S', 3)");
    auto window = open("Tfrm_etqdespacho");
    setText(*window, "edtCarga", "14");
    setText(*window, "edtQtdVol", "3");
    auto &registry = quorin::data::ReportDataRegistry::instance();
    quorin::data::DataSet *labels = registry.dataSet("sdsEtqDespacho");

    choose(*window, "RdGrpPedido", 0);
    // Opening the connection again after each choice makes the dataset read the window anew: 3
    // records for the OC invoice, none for the cancelled 01 one.
    registry.openConnection("RvdsEtqDespacho");
    EXPECT_EQ(labels->recordCount(), 3);
    choose(*window, "RdGrpPedido", 1);
    registry.openConnection("RvdsEtqDespacho");
    EXPECT_EQ(labels->recordCount(), 0) << "the invoice of series 01 is cancelled";

    // A complete print with size 2 must leave the dataset closed, so the next print reads the
    // window again.
    choose(*window, "RdGrpTamanho", 2);
    press(*window);
    EXPECT_FALSE(labels->isActive());
}

TEST_F(LogisticsWindows, PurchaseSuggestionStartsTheDaysOfSalesBeforeTheEndAndResetsItsChoice)
{
    struct Case {
        QDate end;
        const char *days;
        const char *start;
    };
    // Start = end − days: 30 June − 120 days = 2 March; 1 March 2024 − 1 = 29 February; 1 March
    // 2028 − 365 = 2 March 2027 because 29 February 2028 lies in between; 0 days gives the end
    // date itself.
    const Case cases[] = {
        {QDate(2026, 6, 30), "120", "02/03/2026"},
        {QDate(2026, 1, 10), "20", "21/12/2025"},  // across the year's end
        {QDate(2024, 3, 1), "1", "29/02/2024"},    // onto a leap day
        {QDate(2028, 3, 1), "365", "02/03/2027"},  // over a leap day
        {QDate(2026, 12, 12), "0", "12/12/2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        auto window = open("Tfrm_sugcompras");
        // A new window starts on item 1 ("Não") with the first date disabled.
        EXPECT_EQ(chosen(*window, "RadioGroup1"), 1);
        EXPECT_FALSE(window->findChild<QDateEdit *>("DateTimePicker1")->isEnabled());
        window->findChild<QDateEdit *>("DateTimePicker2")->setDate(c.end);
        setText(*window, "DBEdit1", "7");
        setText(*window, "edtDiasVenda", c.days);
        choose(*window, "RadioGroup1", 0);
        report.calls.clear();
        press(*window);
        // QtdDiasEst=60 and QTD=-999999 are not typed in this test, yet are passed on every print.
        EXPECT_EQ(report.calls,
                  QStringList({QStringLiteral("dt_inicio=%1").arg(c.start),
                               "dt_fim=" + c.end.toString("dd/MM/yyyy"), QStringLiteral("QtdDiasVnd=%1").arg(c.days),
                               "QtdDiasEst=60", "cod_forn=7", "QTD=-999999", "run rptsugcompras"}));
        EXPECT_EQ(chosen(*window, "RadioGroup1"), 1) << "\"Não\" again after the print";
    }
}

TEST_F(LogisticsWindows, PurchaseSuggestionWithoutDaysOfSalesStopsBeforeAnything)
{
    auto window = open("Tfrm_sugcompras");
    setText(*window, "DBEdit1", "7");
    setText(*window, "edtDiasVenda", "");
    // Empty days of sales stop the print before any parameter is set.
    press(*window);
    EXPECT_EQ(dialogs.lastText(), "Informe os dias de venda.");
    EXPECT_TRUE(report.calls.isEmpty());
}

TEST_F(LogisticsWindows, NewLoadListPassesSeries01UntilF12)
{
    auto window = open("Tfrm_RomaneioCarga");
    setText(*window, "edtCarga", "1206");
    press(*window);
    EXPECT_EQ(report.calls, QStringList({"COD_CARGA=1206", "COD_SERIE=01", "run rptRomaneioNovo"}));

    // After F11 then F12 the series becomes OC and stays so for both presses; a newly opened
    // window starts again at 01.
    QTest::keyClick(window->findChild<QLineEdit *>("edtCarga"), Qt::Key_F11);
    QTest::keyClick(window->findChild<QLineEdit *>("edtCarga"), Qt::Key_F12);
    report.calls.clear();
    press(*window);
    press(*window);
    EXPECT_EQ(report.calls, QStringList({"COD_CARGA=1206", "COD_SERIE=OC", "run rptRomaneioNovo", "COD_CARGA=1206",
                                         "COD_SERIE=OC", "run rptRomaneioNovo"}));

    auto again = open("Tfrm_RomaneioCarga");
    EXPECT_EQ(again->property("SerieRomaneio").toString(), "01");
}

TEST_F(LogisticsWindows, NumbersTypedForAReportAreCheckedBeforeItRuns)
{
    const struct {
        const char *window;
        const char *edit;
        const char *text;
        const char *message;
    } cases[] = {
        {"Tfrm_romaneio", "edtCarga", "12x", "Valor inválido para o número da carga: \"12x\". Informe somente números."},
        {"Tfrm_romaneio", "edtCarga", "", "Informe o número da carga."},
        {"Tfrm_espelho_nf_ent", "edtNumNf", "1,110", "Valor inválido para o número da nota: \"1,110\". Informe somente números."},
        {"Tfrm_estoque_forn", "dbedtcodforn", "1a", "Código do fornecedor inválido: \"1a\". Informe somente números."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        auto window = open(c.window);
        // Where the window has a supplier field, it is filled so that the field under test is the
        // one that fails.
        if (auto *supplier = window->findChild<QLineEdit *>("dbedtForn"))
            supplier->setText("1");
        setText(*window, c.edit, c.text);
        report.calls.clear();
        press(*window);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message));
        EXPECT_TRUE(report.calls.isEmpty());
    }
}

TEST_F(LogisticsWindows, StockPositionPassesItsDateAndTheProductTypes)
{
    auto window = open("Tfrm_posicao_est");
    // The date comes from the fixture's fixed clock, 15 March 2026, and the window has no second
    // date.
    EXPECT_EQ(window->findChild<QDateEdit *>("DateTimePicker1")->date(), QDate(2026, 3, 15));
    EXPECT_EQ(window->findChild<QDateEdit *>("DateTimePicker2"), nullptr);
    EXPECT_EQ(chosen(*window, "rdgProdRev"), 0);
    window->findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 2, 1));
    press(*window);
    choose(*window, "rdgProdRev", 1);
    press(*window);
    // Item 0 passes PA, item 1 the list MP, ME, MC, BD.
    EXPECT_EQ(report.calls, QStringList({"DataEst=01/02/2026", "tpprod=PA", "run rptPosicaoEst", "DataEst=01/02/2026",
                                         "tpprod=MP, ME, MC, BD", "run rptPosicaoEst"}));
}

TEST_F(LogisticsWindows, InvoicesPerShipmentRunTheSameReportForBothItems)
{
    auto window = open("Tfrm_rel_nota_remessa");
    EXPECT_FALSE(window->findChild<QLineEdit *>("DBEdit1")->isEnabled());
    // With no item chosen NUM_REM is set empty but no report runs; both items run the same report.
    press(*window);
    EXPECT_EQ(report.calls, QStringList({"NUM_REM="})) << "no item chosen: nothing runs";
    choose(*window, "RdGrpOp", 0);
    press(*window);
    choose(*window, "RdGrpOp", 1);
    press(*window);
    EXPECT_EQ(report.calls, QStringList({"NUM_REM=", "NUM_REM=", "run rptrelNotasRemessa", "NUM_REM=",
                                         "run rptrelNotasRemessa"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A shipment whose orders were entered on two days is listed once per day; picking a
// line shows that line's number and date.
TEST_F(LogisticsWindows, PickingAShipmentShowsTheDateOfTheLinePicked)
{
    // Shipment 148 has orders on two days and 147 on one, so the combo shows three lines.
    for (const auto &[order, shipment, day] : {std::tuple{1, "148", "2026-11-27"}, {2, "148", "2026-11-26"},
                                               {3, "147", "2026-11-20"}})
        execute(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, NUM_REMESSA, DAT_CADASTRO) "
                               "VALUES (1, %1, '%2', '%3')").arg(order).arg(shipment, day));
    auto window = open("Tfrm_rel_nota_remessa");
    auto *combo = window->findChild<QComboBox *>("DBLookupComboBox1");
    combo->setFocus();
    QStringList picked;
    // Each Down key moves one line; the combo text is the number, two spaces and the date, and the
    // two edits must show the same line.
    for (int line = 0; line < combo->count(); ++line) {
        QTest::keyClick(combo, Qt::Key_Down);
        picked << combo->currentText() + " -> " + window->findChild<QLineEdit *>("DBEdit1")->text() + " "
                + window->findChild<QLineEdit *>("DBEdit2")->text();
    }
    EXPECT_EQ(picked, QStringList({"148  27/11/2026 -> 148 27/11/2026", "148  26/11/2026 -> 148 26/11/2026",
                                   "147  20/11/2026 -> 147 20/11/2026"}));
}

// Invoices of the period (1 to 31 March) in three series, two companies, two sale
// types, one cancelled, one a day outside each end.
TEST_F(LogisticsWindows, IssuedInvoicesFollowTheirThreeCheckBoxes)
{
    execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (2, 'QVT REVENDA')");
    execute("INSERT INTO TIP_VENDA (COD_TIP_VENDA, DES_TIP, INCLUI_REL_VENDAS) VALUES (5, 'VENDA', 'S')");
    execute("INSERT INTO TIP_VENDA (COD_TIP_VENDA, DES_TIP, INCLUI_REL_VENDAS) VALUES (3, 'TROCA', 'N')");
    const struct {
        int company, number;
        const char *series, *day, *cancelled;
        int type;
    } invoices[] = {
        {1, 100, "01", "2026-03-01", "N", 5}, {2, 100, "01", "2026-03-10", "N", 5}, {1, 100, "OC", "2026-03-10", "N", 5},
        {1, 101, "11", "2026-03-31", "N", 5}, {1, 102, "01", "2026-03-10", "N", 3}, {1, 103, "01", "2026-03-10", "S", 5},
        {1, 104, "01", "2026-02-28", "N", 5}, {1, 105, "01", "2026-04-01", "N", 5},
    };
    for (const auto &i : invoices)
        execute(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO, "
                               "STA_DEV_CANCEL, COD_TIP_VENDA, VLR_TOT_NOTA) VALUES (%1, %2, '%3', 1, '%4', '%5', %6, 10)")
                    .arg(i.company).arg(i.number).arg(i.series, i.day, i.cancelled).arg(i.type));

    struct Case {
        bool accounting, salesOnly, cancelled;
        QStringList listed; // company/number/series
    };
    const QStringList valid = {"1/100/01", "2/100/01", "1/100/OC", "1/101/11", "1/102/01"};
    // Accounting leaves out series OC, sales-only leaves out sale type 3 (102), and cancelled adds
    // 103; e.g. all three checked gives 100/01 twice, 101/11 and 103/01.
    const Case cases[] = {
        {false, false, false, valid},
        {true, false, false, {"1/100/01", "2/100/01", "1/101/11", "1/102/01"}},
        {false, true, false, {"1/100/01", "2/100/01", "1/100/OC", "1/101/11"}},
        {false, false, true, valid + QStringList{"1/103/01"}},
        {true, true, false, {"1/100/01", "2/100/01", "1/101/11"}},
        {true, false, true, {"1/100/01", "2/100/01", "1/101/11", "1/102/01", "1/103/01"}},
        {false, true, true, {"1/100/01", "2/100/01", "1/100/OC", "1/101/11", "1/103/01"}},
        {true, true, true, {"1/100/01", "2/100/01", "1/101/11", "1/103/01"}},
    };
    auto window = open("Tfrm_notasemitidas");
    window->findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 3, 1));
    window->findChild<QDateEdit *>("DateTimePicker2")->setDate(QDate(2026, 3, 31));
    auto &registry = quorin::data::ReportDataRegistry::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.accounting << c.salesOnly << c.cancelled);
        window->findChild<QCheckBox *>("ChckBxContab")->setChecked(c.accounting);
        window->findChild<QCheckBox *>("ChckBxVenda")->setChecked(c.salesOnly);
        window->findChild<QCheckBox *>("ChckBxCanceladas")->setChecked(c.cancelled);
        // The connection is opened again for each case so the dataset reads the current check
        // boxes.
        registry.openConnection("RvdsNFEmitidas");
        quorin::data::DataSet *issued = registry.dataSet("sdsNFEmitidas");
        // The list shows no company: the number in two companies is listed twice.
        QStringList got;
        for (issued->first(); !issued->eof(); issued->next())
            got << issued->fieldByName("COD_NOTA_FISCAL")->asString() + "/" + issued->fieldByName("COD_SERIE")->asString();
        // The company is dropped from the expectation, so 1/100/01 and 2/100/01 both become 100/01
        // and are expected twice; both lists are sorted so row order does not matter.
        QStringList expected;
        for (const QString &invoice : c.listed)
            expected << invoice.section('/', 1);
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
    }
}
