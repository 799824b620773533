/*
 * Drives the commercial report filter windows as a user would, then checks what reached the report
 * project and which messages appeared. Small helpers find named child controls and imitate typing,
 * picking in a lookup combo, choosing a radio item and setting the period. A table of PrintCase
 * rows feeds one parameterised test: it creates and shows the window, clears the recorded dialogs,
 * runs the row's fill, clicks the print button and compares the recorded calls and the first line
 * of each message. Separate tests cover the registry lookup by global name, the show handler,
 * repeated prints, closing after print, the year combo and the field-and-combo pairing.
 */
#include "windows_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/data/DataSet.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>

using namespace quorin::commercial;

namespace {

// Looks up a child by type and object name; a missing control records a non-fatal failure carrying
// the name and still returns null, and callers use the result directly.
template <typename Control>
Control *find(QWidget *window, const QString &name)
{
    auto *control = window->findChild<Control *>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// A code typed by the user and the field left.
void type(QWidget *window, const QString &edit, const QString &text)
{
    auto *field = find<QLineEdit>(window, edit);
    field->setText(text);
    // setText does not emit textEdited, so it is emitted by hand to look like a keystroke,
    // followed by editingFinished as if focus left the field; window handlers connected to either
    // signal run only because of these emits.
    emit field->textEdited(text);
    emit field->editingFinished();
}

// A name picked in a lookup combo.
void pick(QWidget *window, const QString &combo, const QString &name)
{
    auto *box = find<quorin::data::DBLookupComboBox>(window, combo);
    // findText gives -1 for a name the list lacks; the ASSERT then returns from this helper only,
    // so the test goes on but is already marked failed.
    const int index = box->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal Qt keeps for user choices, so it
    // is emitted here to make the window react as to a real pick.
    emit box->activated(index);
}

// item is zero-based, counted in the order findChildren returns the group's radio buttons;
// checking one unchecks its siblings through the usual exclusive grouping.
void choose(QWidget *window, const QString &group, int item)
{
    find<QGroupBox>(window, group)->findChildren<QRadioButton *>().at(item)->setChecked(true);
}

// Sets start then end without emitting anything extra, so the window sees the new dates only when
// it reads the pickers at print time.
void period(QWidget *window, QDate start, QDate end)
{
    find<QDateEdit>(window, "DateTimePicker1")->setDate(start);
    find<QDateEdit>(window, "DateTimePicker2")->setDate(end);
}

// One print scenario: the window class to create, how to fill it, and the expected outcome in
// report calls and user messages.
struct PrintCase {
    const char *title;
    QString className;
    // Runs after the window is shown and before print; an empty lambda keeps whatever the window
    // preset, such as its default period.
    std::function<void(QWidget *)> fill;
    QStringList calls;    // what reached the report project, in order
    QStringList messages; // what the user was shown
};

// Fixed dates shared by the cases and by the behaviour tests below.
const QDate march1(2026, 3, 1), march15(2026, 3, 15), march31(2026, 3, 31);

// Built fresh on each call; the instantiation below takes its size, so each new row becomes one
// more test. Expected calls list "NAME=value" per parameter in the order the window sets them,
// then "run <report>"; an empty list means nothing reached the report, as when validation stops
// the print. For example the required-seller row types "7a" and expects no calls and one
// validation message.
std::vector<PrintCase> printCases()
{
    return {
        {"period only, the menu's dates as dd/MM/yyyy", "Tfrm_vndvendedor",
         [](QWidget *w) { period(w, QDate(2026, 2, 13), march15); },
         {"DT_INICIO=13/02/2026", "DT_FIM=15/03/2026", "run rptvndvendedor"}, {}},
        {"required seller picked by name", "Tfrm_cmpclie", [](QWidget *w) { pick(w, "DBLookupComboBox1", "BRUNO COSTA"); },
         {"dt_inicio=15/03/2026", "dt_fim=15/03/2026", "cod_vendedor=12", "run rptvndcliente"}, {}},
        {"required seller blank stops the print", "Tfrm_cmpclie", [](QWidget *) {}, {},
         {"Informe o código do vendedor."}},
        {"required seller with letters stops the print", "Tfrm_vnd_vend_cliente",
         [](QWidget *w) { type(w, "DBEdit1", "7a"); }, {},
         {"Código do vendedor inválido: \"7a\". Informe somente números."}},
        {"optional seller blank passes an empty code", "Tfrm_bonifi", [](QWidget *) {},
         {"DT_INICIO=15/03/2026", "DT_FIM=15/03/2026", "COD_VEND=", "run rptrelboni"}, {}},
        {"optional seller with letters stops the print", "Tfrm_produto_vnd",
         [](QWidget *w) { type(w, "DBEdit1", "ana"); }, {},
         {"Código do vendedor inválido: \"ana\". Informe somente números."}},
        {"month set by the window; seller name passed after the code", "Tfrm_vnd_vend_cliente_analitico",
         [](QWidget *w) { pick(w, "DBLookupComboBox1", "ANA D'ÁVILA"); },
         {"dt_inicio=01/03/2026", "dt_fim=31/03/2026", "COD_VENDEDOR=7", "NOM_VEND=ANA D'ÁVILA",
          "run rptvndclievendanalitico"},
         {}},
        {"variant group without a choice sets the parameters and runs nothing", "Tfrm_vndvendedorprod",
         [](QWidget *w) { type(w, "DBEdit1", "3"); }, {"dt_inicio=15/03/2026", "dt_fim=15/03/2026", "cod_prod=3"}, {}},
        {"second variant runs the second report", "Tfrm_vndvendedorprod",
         [](QWidget *w) {
             type(w, "DBEdit1", "3");
             choose(w, "RdGrpOp", 1);
         },
         {"dt_inicio=15/03/2026", "dt_fim=15/03/2026", "cod_prod=3", "run rptvndprodclie"}, {}},
        {"third profitability variant", "Tfrm_cmv", [](QWidget *w) { choose(w, "RdGrpRent", 2); },
         {"DT_INICIO=15/03/2026", "DT_FIM=15/03/2026", "run rptcmvvend"}, {}},
        {"company, period, network in that order", "Tfrm_venda_redes",
         [](QWidget *w) {
             type(w, "DBEdit1", "1");
             type(w, "DBEdit2", "4");
             period(w, march1, march31);
         },
         {"COD_EMP=1", "dt_inicio=01/03/2026", "dt_fim=31/03/2026", "COD_REDE=4", "run rpt_venda_rede"}, {}},
        {"network blank stops the print", "Tfrm_venda_redes", [](QWidget *w) { type(w, "DBEdit1", "1"); }, {},
         {"Informe o código da rede de vendas."}},
        {"one customer from the local field", "Tfrm_rel_VndClieProdIndividual",
         [](QWidget *w) { type(w, "DBEdit1", "501"); },
         {"dt_inicio=01/03/2026", "dt_fim=31/03/2026", "cod_clie=501", "run rptVndClieIndividual"}, {}},
        {"the commission by customer reminds first, the group changes nothing", "Tfrm_comvndcliente",
         [](QWidget *w) {
             type(w, "DBEdit1", "7");
             choose(w, "RdGrpOp", 1);
         },
         {"dt_inicio=15/03/2026", "dt_fim=15/03/2026", "cod_vendedor=7", "run rptcomvndcliente"},
         {"1. Antes de rodar o relátorio, atualize os dados."}},
        {"commission by order: order notice, blank seller means all", "Tfrm_com_pedido", [](QWidget *) {},
         {"dt_inicio=01/03/2026", "dt_fim=31/03/2026", "COD_VENDEDOR=", "run rptcompedido"},
         {"1. Antes de rodar o relátorio, atualize os dados."}},
        {"commission by liquidity: seller picked into the local field, no notice", "Tfrm_com_liquidez",
         [](QWidget *w) { pick(w, "DBLkpCBVendedor", "BRUNO COSTA"); },
         {"dt_inicio=01/03/2026", "dt_fim=31/03/2026", "COD_VENDEDOR=12", "run rptcomliquidez"}, {}},
        {"commission per seller shows no notice at the print", "TFrm_comvend", [](QWidget *) {},
         {"dt_inicio=15/03/2026", "dt_fim=15/03/2026", "run rptcomvend"}, {}},
        {"average price: blank seller becomes 0", "Tfrm_prcmedio2", [](QWidget *) {},
         {"DT_INICIO=15/03/2026", "DT_FIM=15/03/2026", "cod_vend=0", "run rptvlrmdprod"}, {}},
        {"yearly sales by supplier", "Tfrm_vndprodmes",
         [](QWidget *w) {
             find<QComboBox>(w, "CmBxAno")->setCurrentText("2025");
             choose(w, "rdgpoOpcao", 2);
         },
         {"Ano=2025", "run rptvendaanualforn"}, {}},
        {"a year with letters stops the print", "Tfrm_vndprodmes",
         [](QWidget *w) {
             find<QComboBox>(w, "CmBxAno")->setCurrentText("20x5");
             choose(w, "rdgpoOpcao", 0);
         },
         {}, {"Ano inválido: \"20x5\". Informe o ano com quatro dígitos."}},
    };
}

// Tries the known print-button names in order and skips any whose text is "Voltar" or "Cancelar",
// so a window reusing one of these names for a non-print button falls through to the next name;
// returns null when none fits.
QAbstractButton *printButton(QWidget *window)
{
    for (const char *name : {"BitBtn1", "btnGerar", "btnChama", "btnChama1", "BtBtnprzmd"}) {
        auto *button = window->findChild<QAbstractButton *>(name);
        if (button && button->text() != "Voltar" && button->text() != "Cancelar")
            return button;
    }
    return nullptr;
}

} // namespace

// The parameter is an index into printCases().
class WindowPrint : public WindowsFixture, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(WindowPrint, PassesTheParametersAndRunsTheChosenReport)
{
    // The vector lives for the whole test, so the reference c below stays valid.
    const std::vector<PrintCase> cases = printCases();
    const PrintCase &c = cases.at(GetParam());
    SCOPED_TRACE(c.title);
    std::unique_ptr<QDialog> window(createFilterWindow(c.className));
    window->show();
    // Drops messages shown while the window was created and shown, such as the commission notice
    // TFrm_comvend gives on opening, so only messages from fill and print are compared.
    dialogs.clear();
    c.fill(window.get());
    QAbstractButton *print = printButton(window.get());
    ASSERT_NE(print, nullptr);
    print->click();

    EXPECT_EQ(report.calls, c.calls);
    QStringList shown;
    // Only the first line of each message counts, so detail text below it can change without
    // breaking the cases.
    for (const auto &s : dialogs.shown())
        shown << s.text.section('\n', 0, 0);
    EXPECT_EQ(shown, c.messages);
    EXPECT_TRUE(window->isVisible()) << "the window stays open for the next print";
}

// Range is half-open, giving indices 0 to size-1, one instance per row.
INSTANTIATE_TEST_SUITE_P(Cases, WindowPrint, ::testing::Range<size_t>(0, printCases().size()));

class WindowBehaviour : public WindowsFixture
{
};

// The global name is the class name without its leading T; destroying the window at the end of the
// inner scope removes it from the registry, after which a control lookup through that name throws
// UserError.
TEST_F(WindowBehaviour, WindowIsHeldUnderItsGlobalNameWhileItExists)
{
    {
        std::unique_ptr<QDialog> window(createFilterWindow("TFrm_comvend"));
        EXPECT_EQ(filterWindow("Frm_comvend"), window.get());
        window->show();
        find<QDateEdit>(window.get(), "DateTimePicker1")->setDate(march1);
        EXPECT_EQ(filterDate("Frm_comvend", "DateTimePicker1"), march1);
    }
    EXPECT_EQ(filterWindow("Frm_comvend"), nullptr);
    EXPECT_THROW(filterText("Frm_comvend", "DBEdit1"), quorin::UserError);
}

// Showing the window must empty the code, leave the combo unselected with both list entries
// loaded, and set the pickers to the first and last day of the month; filterText reads the label
// through the lower-case global name.
TEST_F(WindowBehaviour, ShowHandlerOpensTheListBlanksTheCodeAndSetsTheMonth)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_vnd_vend_cliente"));
    window->show();
    EXPECT_EQ(find<QLineEdit>(window.get(), "DBEdit1")->text(), "");
    EXPECT_EQ(find<QComboBox>(window.get(), "DBLookupComboBox1")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>(window.get(), "DBLookupComboBox1")->count(), 2);
    EXPECT_EQ(find<QDateEdit>(window.get(), "DateTimePicker1")->date(), march1);
    EXPECT_EQ(find<QDateEdit>(window.get(), "DateTimePicker2")->date(), march31);
    EXPECT_EQ(filterText("frm_vnd_vend_cliente", "Label3"), "Vendedor");
}

// Each click reads the pickers again instead of reusing the first values; report.calls accumulates
// across both clicks, hence the six entries.
TEST_F(WindowBehaviour, PrintingTwiceReadsTheControlsAgain)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_rel_venda_forn"));
    window->show();
    period(window.get(), march1, march1);
    printButton(window.get())->click();
    period(window.get(), march1, march31);
    printButton(window.get())->click();
    EXPECT_EQ(report.calls, QStringList({"DT_INICIO=01/03/2026", "DT_FIM=01/03/2026", "run rptvndforn",
                                         "DT_INICIO=01/03/2026", "DT_FIM=31/03/2026", "run rptvndforn"}));
}

// Unlike the windows in the print table, this one closes itself with Accepted once its report has
// run.
TEST_F(WindowBehaviour, ProductLineWindowClosesOnceItsReportIsProduced)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_vndlinha"));
    window->show();
    printButton(window.get())->click();
    EXPECT_EQ(report.calls.last(), "run rptvndlinha");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// The notice appears at show time, which is why the print table clears dialogs before filling this
// window.
TEST_F(WindowBehaviour, CommissionPerSellerRemindsWhenItOpens)
{
    std::unique_ptr<QDialog> window(createFilterWindow("TFrm_comvend"));
    window->show();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().title, "Informações importantes sobre comissão.");
    EXPECT_EQ(dialogs.shown().front().icon, quorin::MessageIcon::Warning);
}

// The list runs from 2006 up to the current year, last item included.
TEST_F(WindowBehaviour, YearChoiceReachesTheCurrentYearAndStartsOnIt)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_vndprodmes"));
    auto *year = find<QComboBox>(window.get(), "CmBxAno");
    EXPECT_EQ(year->itemText(0), "2006");
    EXPECT_EQ(year->itemText(year->count() - 1), "2026");
    // Emptied before show; the show handler must then put back the current year, both in the combo
    // and as read through the registry.
    year->setEditText(QString()); // the menu empties it
    window->show();
    EXPECT_EQ(year->currentText(), "2026");
    EXPECT_EQ(filterText("frm_vndprodmes", "CmBxAno"), "2026");
}

// The group starts disabled here; typing a code selects the matching name, and picking a name
// writes its code back, e.g. 7 gives ANA D'ÁVILA and BRUNO COSTA gives 12.
TEST_F(WindowBehaviour, LocalCodeFieldAndItsComboStayInStep)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_com_pedido"));
    window->show();
    EXPECT_FALSE(find<QGroupBox>(window.get(), "RdGrpOp")->isEnabled());
    type(window.get(), "dbedtCodVend", "7");
    EXPECT_EQ(find<QComboBox>(window.get(), "DBLkpCBVendedor")->currentText(), "ANA D'ÁVILA");
    pick(window.get(), "DBLkpCBVendedor", "BRUNO COSTA");
    EXPECT_EQ(find<QLineEdit>(window.get(), "dbedtCodVend")->text(), "12");
}

// The dataset is opened before print, standing in for the state a previous report left; the print
// must close it so the report reads it again with the year chosen now.
TEST_F(WindowBehaviour, YearlyBySupplierReadsTheYearAfreshAtEveryPrint)
{
    std::unique_ptr<QDialog> window(createFilterWindow("Tfrm_vndprodmes"));
    window->show();
    choose(window.get(), "rdgpoOpcao", 2);
    auto *bySupplier = dmQuorin->findChild<quorin::data::DataSet *>("sdsVndanualforn");
    ASSERT_NE(bySupplier, nullptr);
    bySupplier->open(); // as the report left it, read for the current year
    printButton(window.get())->click();
    EXPECT_FALSE(bySupplier->isActive());
    EXPECT_EQ(report.calls, QStringList({"Ano=2026", "run rptvendaanualforn"}));
}
