/*
 * Tests four maintenance windows against the database: the monthly rebuild TFrm_Atualizacao, the
 * product code counter Tfrm_altcodproduto, the company parameters Tfrm_altparamemp and the reserve
 * recalculation Tfrm_recalc_reserva. Each has a WindowsFixture subclass that seeds rows with
 * execute; all but the reserve one create and show the window in SetUp and delete it in TearDown
 * before the base TearDown. Effects are read back from tables through scalar, and message boxes
 * through a dialogs recorder. The rebuild fixture declares its own WatchingDialogs for this, which
 * also notes whether the frmStatus pop-up was visible at each message.
 */
#include "tests/commercial/windows_fixture.h"

#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/EnterNavigation.h"
#include "shell/maintenance/unt_altcodproduto.h"
#include "shell/maintenance/unt_altparamemp.h"
#include "shell/maintenance/unt_atualiza_dados.h"
#include "shell/maintenance/unt_recalc_reserva.h"
#include "shell/ufrmStatus.h"
#include "tests/support/FocusTakingDialogs.h"

#include <QApplication>
#include <functional>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Gives the first column of the first row as text, or "<no row>" when the query fails or returns
// nothing, so a broken query shows up in the compared value. A LIST over no rows returns one NULL,
// which reads as an empty string.
QString scalar(const QString &sql)
{
    QSqlQuery q(dm_modulo->conexao());
    if (!q.exec(sql) || !q.next())
        return "<no row>";
    return q.value(0).toString();
}

// Records what each box showed and whether the processing pop-up was up meanwhile.
class WatchingDialogs : public quorin::ScriptedDialogs
{
public:
    void message(const QString &title, const QString &text, quorin::MessageIcon icon) override
    {
        // Captured before the base records the message, so it reflects the pop-up at the moment
        // the box opens.
        popupUp << (frmStatus && frmStatus->isVisible());
        ScriptedDialogs::message(title, text, icon);
    }
    // One entry per message box, in the order the boxes were shown.
    QList<bool> popupUp;
};

} // namespace

// ---------------------------------------------------------------- monthly rebuild

// The five procedures replaced by probes that record how they were called.
class MonthlyRebuildWindow : public WindowsFixture
{
protected:
    // Every probe writes one TST_CHAMADAS row numbered by TST_ORDEM, so calls() can list them in
    // run order. The four history probes share one signature and record year, month and both
    // dates; the commission probe records its user after its name and no dates. The window is
    // created only after the probes exist.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        execute("CREATE TABLE TST_CHAMADAS (N INTEGER, NOME VARCHAR(40), A INTEGER, M INTEGER, D1 DATE, D2 DATE)");
        execute("CREATE SEQUENCE TST_ORDEM");
        for (const char *name : {"PRC_HIST_PRODUTO", "PRC_HIST_PRODUTO_2", "PRC_HIST_PRODUTO_VEND",
                                 "PRC_HIST_PRODUTO_VEND_2"})
            execute(QString("CREATE OR ALTER PROCEDURE %1 (COD_ANO INTEGER, COD_MES INTEGER, DAT_ATUAL DATE, "
                            "DAT_FIM DATE) AS BEGIN INSERT INTO TST_CHAMADAS VALUES (NEXT VALUE FOR TST_ORDEM, "
                            "'%1', :COD_ANO, :COD_MES, :DAT_ATUAL, :DAT_FIM); END").arg(name));
        execute("CREATE OR ALTER PROCEDURE PRC_COMISSAO_VENDEDOR_2 (COD_USUARIO INTEGER, ANO INTEGER, MES INTEGER) "
                "AS BEGIN INSERT INTO TST_CHAMADAS VALUES (NEXT VALUE FOR TST_ORDEM, "
                "'PRC_COMISSAO_VENDEDOR_2 ' || :COD_USUARIO, :ANO, :MES, NULL, NULL); END");
        window = new TFrm_Atualizacao();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowsFixture::TearDown();
    }

    // Dates are concatenated in ISO form, and COALESCE drops the date part when D1 or D2 is NULL,
    // since concatenating NULL gives NULL: the commission row reads "PRC_COMISSAO_VENDEDOR_2 1
    // 2026/3". With no rows the result is "".
    static QString calls()
    {
        return scalar("SELECT LIST(NOME || ' ' || A || '/' || M || COALESCE(' ' || D1 || ' ' || D2, ''), '; ') "
                      "FROM (SELECT * FROM TST_CHAMADAS ORDER BY N)");
    }

    // Setting the pickers is enough for the window to refill Edit1 and Edit2, as the next test
    // shows.
    void period(const QDate &from, const QDate &to)
    {
        window->DateTimePicker1->setDate(from);
        window->DateTimePicker2->setDate(to);
    }

    WatchingDialogs dialogs;
    TFrm_Atualizacao *window = nullptr;
};

// Edit1 stays disabled, and year and month are filled only when both dates share month and year. 1
// March to 1 April crosses a month, and the same day a year apart differs in year, so both leave
// the boxes empty.
TEST_F(MonthlyRebuildWindow, ShowsTheYearAndMonthOnlyWhenBothDatesFallInOneMonth)
{
    EXPECT_EQ(window->windowTitle(), "Atualiza Dados");
    EXPECT_EQ(window->BitBtn1->text(), "Processar");
    EXPECT_FALSE(window->Edit1->isEnabled());
    struct Case {
        QDate from, to;
        const char *year, *month;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "2026", "3"},
        {QDate(2026, 3, 1), QDate(2026, 4, 1), "", ""},
        {QDate(2025, 3, 15), QDate(2026, 3, 15), "", ""},
        {QDate(2026, 11, 10), QDate(2026, 11, 20), "2026", "11"},
    };
    for (const Case &c : cases) {
        period(c.from, c.to);
        EXPECT_EQ(window->Edit1->text(), c.year) << c.from.toString().toStdString();
        EXPECT_EQ(window->Edit2->text(), c.month) << c.from.toString().toStdString();
    }
}

TEST_F(MonthlyRebuildWindow, RefusesAPeriodOverTwoMonths)
{
    period(QDate(2026, 3, 1), QDate(2026, 4, 1));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    // The period is refused with its message before any probe runs, so calls() stays empty.
    EXPECT_EQ(dialogs.texts(), QStringList({"Data inicial e data final deve estar no mesmo mês e ano."}));
    EXPECT_EQ(calls(), "");
}

TEST_F(MonthlyRebuildWindow, RunsTheHistoryProceduresThenTheCommissionAsUserOne)
{
    period(QDate(2026, 3, 10), QDate(2026, 3, 20));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    // The four history procedures run in this order with year, month and the period, then the
    // commission one with user 1 and no dates.
    EXPECT_EQ(calls(), "PRC_HIST_PRODUTO 2026/3 2026-03-10 2026-03-20; PRC_HIST_PRODUTO_2 2026/3 2026-03-10 2026-03-20; "
                       "PRC_HIST_PRODUTO_VEND 2026/3 2026-03-10 2026-03-20; "
                       "PRC_HIST_PRODUTO_VEND_2 2026/3 2026-03-10 2026-03-20; PRC_COMISSAO_VENDEDOR_2 1 2026/3");
    EXPECT_EQ(dialogs.texts(), QStringList({"Atualização completada com sucesso."}));
    EXPECT_FALSE(frmStatus && frmStatus->isVisible());
}

TEST_F(MonthlyRebuildWindow, AFailingProcedureIsNamedAndThePopupGoesAway)
{
    // Replaces the third history probe with one that raises EXC_PERIODO_INVALIDO, so the run fails
    // partway through.
    execute("CREATE OR ALTER PROCEDURE PRC_HIST_PRODUTO_VEND (COD_ANO INTEGER, COD_MES INTEGER, DAT_ATUAL DATE, "
            "DAT_FIM DATE) AS BEGIN EXCEPTION EXC_PERIODO_INVALIDO; END");
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastText().startsWith("Falha ao executar PRC_HIST_PRODUTO_VEND:")) << dialogs.lastText().toStdString();
    // The pop-up was already hidden when the error box appeared.
    EXPECT_EQ(dialogs.popupUp, QList<bool>({false}));
    EXPECT_FALSE(frmStatus && frmStatus->isVisible());
    // The procedures before it stay done (each commits by itself); the later ones did not run.
    EXPECT_EQ(calls(), "PRC_HIST_PRODUTO 2026/3 2026-03-01 2026-03-31; PRC_HIST_PRODUTO_2 2026/3 2026-03-01 2026-03-31");
}

// ---------------------------------------------------------------- product code counter

class ProductCodeWindow : public WindowsFixture
{
protected:
    // Company 2's counter and company 1's COD_PRODUTO_X row are there to prove that only company
    // 1's COD_PRODUTO row, the one the window shows, is written.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (2, 'OUTRA')");
        execute("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_PRODUTO', 1136)");
        execute("INSERT INTO CONTROLE_NUM VALUES (2, 'COD_PRODUTO', 50)");
        execute("INSERT INTO CONTROLE_NUM VALUES (1, 'COD_PRODUTO_X', 7)");
        window = new Tfrm_altcodproduto();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowsFixture::TearDown();
    }

    static QString counters()
    {
        // Ordered by company, then by name, so the untouched state reads "1 COD_PRODUTO=1136; 1
        // COD_PRODUTO_X=7; 2 COD_PRODUTO=50".
        return scalar("SELECT LIST(COD_EMP || ' ' || DES_CODIGO || '=' || VLR_CODIGO, '; ') "
                      "FROM (SELECT * FROM CONTROLE_NUM ORDER BY COD_EMP, DES_CODIGO)");
    }

    void save(const QString &code)
    {
        window->Edit1->setText(code);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    }

    Tfrm_altcodproduto *window = nullptr;
};

TEST_F(ProductCodeWindow, WritesTheShownCompanysCounterOnly)
{
    EXPECT_EQ(window->DBText1->text(), "1136");
    save("1200");
    EXPECT_EQ(dialogs.texts(), QStringList({"Código alterado com sucesso."}));
    EXPECT_EQ(counters(), "1 COD_PRODUTO=1200; 1 COD_PRODUTO_X=7; 2 COD_PRODUTO=50");
    // A successful save closes the window.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ProductCodeWindow, WritesNothingForATextOrACounterMovedMeanwhile)
{
    // setText skips the digits-only typing filter, so this text reaches the integer conversion,
    // and that conversion's message is shown.
    save("12a");
    EXPECT_EQ(dialogs.lastText(), "'12a' is not a valid integer value");
    // Moves the counter outside the window. The save of 1200 must then fail with an error icon,
    // leave 1137 in place, keep the window open and show the new value.
    execute("UPDATE CONTROLE_NUM SET VLR_CODIGO = 1137 WHERE COD_EMP = 1 AND DES_CODIGO = 'COD_PRODUTO'");
    save("1200");
    EXPECT_EQ(dialogs.shown().last().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(counters(), "1 COD_PRODUTO=1137; 1 COD_PRODUTO_X=7; 2 COD_PRODUTO=50");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DBText1->text(), "1137");
}

// The new code is typed as digits, no more than the counter holds; an empty one is asked for.
TEST_F(ProductCodeWindow, TakesDigitsOnlyAndAsksForAnEmptyCode)
{
    window->Edit1->setFocus();
    // Letters and the dash are dropped, and typing stops at nine digits: 1, 2, then 3 to 9 are
    // kept, so the final 0 and 1 are refused.
    QTest::keyClicks(window->Edit1, "12a-345678901");
    EXPECT_EQ(window->Edit1->text(), "123456789") << "nine digits always fit the INTEGER counter";
    window->Edit1->clear();
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Informe o novo código."}));
    EXPECT_EQ(counters(), "1 COD_PRODUTO=1136; 1 COD_PRODUTO_X=7; 2 COD_PRODUTO=50");
    EXPECT_TRUE(window->isVisible());
    // After the empty-code message the focus goes back to the code edit.
    EXPECT_EQ(window->focusWidget(), window->Edit1);
}

// ---------------------------------------------------------------- company parameters

class CompanyParametersWindow : public WindowsFixture
{
protected:
    // Values are positional; as the tests read them, PER_CUSTO_OPERACIONAL is second, PER_PIS
    // third and PER_DARF fifth, so company 2 holds 6, 0.65 and 1.5.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (2, 'OUTRA')");
        execute("INSERT INTO PARAM_EMP VALUES (1, 8.5, 0.65, 3, 1.2, 4, 0.33, 6.5)");
        execute("INSERT INTO PARAM_EMP VALUES (2, 6, 0.65, 3, 1.5, 3.5, 0.33, 5)");
        window = new Tfrm_altparamemp();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowsFixture::TearDown();
    }

    void search(const QString &company)
    {
        window->dbedtCodEmp->setText(company);
        // SpeedButton1 loads the typed company's row.
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
    }

    // Types a value into a percentage's edit and leaves it.
    void type(const char *column, const QString &value)
    {
        quorin::data::DBEdit *edit = window->newValueEdit(column);
        // Selecting all makes the typed value replace the shown one.
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // PER_PIS is read with three decimals, as in "1=0.650 2=0.750".
    static QString pis() { return scalar("SELECT LIST(COD_EMP || '=' || PER_PIS, ' ') FROM PARAM_EMP"); }

    Tfrm_altparamemp *window = nullptr;
};

TEST_F(CompanyParametersWindow, ChecksTheCompanyCode)
{
    // An empty code asks for a company; a code that is not a number is named in the message and
    // then cleared from the edit.
    search("");
    EXPECT_EQ(dialogs.texts(), QStringList({"Selecione a empresa ..."}));
    search("1x");
    EXPECT_EQ(dialogs.lastText(), "Código inválido: 1x");
    EXPECT_EQ(window->dbedtCodEmp->text(), "");
}

// The name follows the code as it is typed, and stays when the code is left or confirmed.
TEST_F(CompanyParametersWindow, ATypedCodeShowsTheCompanyName)
{
    // The name follows each key typed and must survive both ways of leaving the edit.
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        window->dbedtCodEmp->setFocus();
        window->dbedtCodEmp->clear();
        QTest::keyClicks(window->dbedtCodEmp, "2");
        EXPECT_EQ(window->DBLkpCBxRazaoEmp->currentText(), "OUTRA");
        QTest::keyClick(window->dbedtCodEmp, leave);
        EXPECT_EQ(window->DBLkpCBxRazaoEmp->currentText(), "OUTRA") << leave;
        EXPECT_EQ(window->dbedtCodEmp->text(), "2") << leave;
    }
}

TEST_F(CompanyParametersWindow, SavesTheTypedPercentagesOfTheCompanySearched)
{
    search("2");
    // Values are shown with a decimal comma and two places, so 1.5 reads "1,50".
    EXPECT_EQ(window->newValueEdit("PER_DARF")->text(), "1,50");
    type("PER_PIS", "0,75");
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), "Parametro alterado com sucesso.");
    EXPECT_EQ(pis(), "1=0.650 2=0.750");
}

TEST_F(CompanyParametersWindow, WritesNothingWhenTheRowChangedMeanwhile)
{
    search("1");
    type("PER_PIS", "0,75");
    // Changes another column of company 1's row after it was loaded; the save must then fail as a
    // whole, leaving PER_PIS unchanged and the window open.
    execute("UPDATE PARAM_EMP SET PER_DARF = 2 WHERE COD_EMP = 1");
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().last().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(pis(), "1=0.650 2=0.650");
    EXPECT_TRUE(window->isVisible());
}

// An emptied percentage is refused by its name, once per exit, whether the clerk leaves
// it with Tab or Enter or saves from it; nothing is written and no success is told. The
// same field filled in again is saved; "&Sair" gives the window up without a word.
TEST_F(CompanyParametersWindow, AnEmptiedPercentageIsRefusedByItsNameAndNothingIsSaved)
{
    quorin::test::FocusTakingDialogs boxes; // a box takes the focus, as the real one does
    // Makes the window active so that focus can move inside it and the hasFocus checks can hold.
    QApplication::setActiveWindow(window);
    // Lets Return leave the field, as the "Enter" way needs.
    quorin::EnterNavigation::install(window);
    search("2");
    quorin::data::DBEdit *darf = window->newValueEdit("PER_DARF");
    darf->setFocus();
    darf->selectAll();
    // Selecting all and then pressing Backspace empties PER_DARF.
    QTest::keyClick(darf, Qt::Key_Backspace);
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Tab", [&] { QTest::keyClick(darf, Qt::Key_Tab); }},
        {"Enter", [&] { QTest::keyClick(darf, Qt::Key_Return); }},
        {"Salvar by its key", [&] {
             // Alt+S triggers the "&Salvar" button by its mnemonic from inside the emptied field.
             QTest::keyClick(darf, Qt::Key_S, Qt::AltModifier);
             QTest::qWait(300); // the key's click comes a moment later
         }},
    };
    // Each way must give exactly one message naming the field by its caption and put the focus
    // back in it. The field must stay empty, the window open, and company 2's PER_DARF at 1.5.
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        boxes.clear();
        leave();
        EXPECT_EQ(boxes.texts(), QStringList{"Informe o valor de \"Novo Perc. Darf\"."});
        EXPECT_TRUE(darf->hasFocus());
        EXPECT_EQ(darf->text(), "");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(scalar("SELECT PER_DARF FROM PARAM_EMP WHERE COD_EMP = 2"), "1.5");
    }
    boxes.clear();
    // "&Sair" closes the window even with the field still empty, and shows no box.
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(window->isVisible());

    // After showing the window again, a new search is needed before typing; the refilled field is
    // then saved.
    window->show();
    QApplication::setActiveWindow(window);
    search("2");
    type("PER_DARF", "1,75");
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "Parametro alterado com sucesso.");
    EXPECT_EQ(scalar("SELECT PER_DARF FROM PARAM_EMP WHERE COD_EMP = 2"), "1.75");
}

// A lone comma in a percentage shows as "0," and is saved as 0, whether the clerk tabs
// out before "&Salvar" or clicks it straight from the field.
TEST_F(CompanyParametersWindow, ALoneCommaIsSavedAsZero)
{
    QApplication::setActiveWindow(window);
    for (const bool tabOut : {true, false}) {
        SCOPED_TRACE(tabOut ? "Tab, then Salvar" : "Salvar from the field");
        // Resets PER_DARF each round, so the second round proves a new write of 0.
        execute("UPDATE PARAM_EMP SET PER_DARF = 1.5 WHERE COD_EMP = 2");
        window->show();
        search("2");
        quorin::data::DBEdit *darf = window->newValueEdit("PER_DARF");
        darf->setFocus();
        darf->selectAll();
        QTest::keyClicks(darf, ",");
        // A lone comma is shown with a leading zero.
        EXPECT_EQ(darf->text(), "0,");
        // With the field left by Tab and with Salvar clicked straight from it, the save must read
        // "0," as 0.
        if (tabOut)
            QTest::keyClick(darf, Qt::Key_Tab);
        dialogs.clear();
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{"Parametro alterado com sucesso."});
        EXPECT_EQ(scalar("SELECT PER_DARF FROM PARAM_EMP WHERE COD_EMP = 2"), "0");
    }
}

// Company 1 searched, then the screen made to name another choice or none: its values
// go, "&Salvar" is off, and company 1's row is never written with what was typed for it.
TEST_F(CompanyParametersWindow, AnotherCompanyChosenAfterTheSearchDropsTheValuesAndTheSave)
{
    // Reads PER_CUSTO_OPERACIONAL, which SetUp sets to 8.5 and 6.
    const QString rows = "SELECT LIST(COD_EMP || '=' || PER_CUSTO_OPERACIONAL, ' ') FROM PARAM_EMP";
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"code typed over", [&] {
             window->dbedtCodEmp->setFocus();
             window->dbedtCodEmp->selectAll();
             QTest::keyClicks(window->dbedtCodEmp, "2");
         }},
        {"name picked", [&] { emit window->DBLkpCBxRazaoEmp->activated(window->DBLkpCBxRazaoEmp->findText("OUTRA")); }},
        {"code emptied", [&] { window->dbedtCodEmp->clear(); }},
        {"window closed and opened again", [&] {
             QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
             delete window;
             window = new Tfrm_altparamemp();
             window->show();
         }},
    };
    // Each move starts from a fresh search of company 1 with 7 typed. It must leave the value
    // edits empty, no edit showing company 1's "8,50", Salvar disabled and both rows unchanged.
    for (const auto &[move, act] : moves) {
        SCOPED_TRACE(move);
        search("1");
        type("PER_CUSTO_OPERACIONAL", "7");
        ASSERT_TRUE(window->BitBtn1->isEnabled());
        act();
        for (const char *column : {"PER_CUSTO_OPERACIONAL", "PER_PIS"})
            EXPECT_EQ(window->newValueEdit(column)->text(), "") << column;
        const QList<QLineEdit *> current = window->findChildren<QLineEdit *>();
        EXPECT_TRUE(std::none_of(current.begin(), current.end(), [](QLineEdit *e) { return e->text() == "8,50"; }));
        EXPECT_FALSE(window->BitBtn1->isEnabled());
        dialogs.clear();
        // A click on a disabled button emits no clicked signal, so no box is expected.
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(scalar(rows), "1=8.500 2=6.000");
    }
    // A fresh search of company 2 still saves, so the moves left the window usable.
    search("2");
    EXPECT_EQ(window->newValueEdit("PER_CUSTO_OPERACIONAL")->text(), "6,00");
    type("PER_CUSTO_OPERACIONAL", "7");
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), "Parametro alterado com sucesso.");
    EXPECT_EQ(scalar(rows), "1=8.500 2=7.000");
}

// ---------------------------------------------------------------- reserve recalculation

class ReserveWindow : public WindowsFixture
{
protected:
    // Seeds one order of a sale type that moves stock, with 12 units of product 1001; the order is
    // not cancelled, not invoiced and not a quote. The product's QTD_A_FATURAR starts at a stale
    // 99.
    void SetUp() override
    {
        WindowsFixture::SetUp();
        execute("INSERT INTO TIP_VENDA (COD_TIP_VENDA, MOVIMENTA_ESTOQUE) VALUES (4, 'S')");
        execute("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_A_FATURAR) VALUES (1, 1001, 99)");
        execute("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_TIP_VENDA, STA_CANCELADO, SIT_FATURADO, ORCAMENTO) "
                "VALUES (1, 1, 4, 'N', 'N', 'N')");
        execute("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, QTD_VENDA) VALUES (1, 1, 1001, 12)");
    }
};

TEST_F(ReserveWindow, RecalculatesTheReservesOfCompanyOne)
{
    Tfrm_recalc_reserva window;
    window.show();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Reserva dos produtos recalculada com sucesso."}));
    // Recalculation replaces the 99 with the 12 units ordered; the CAST keeps decimal places out
    // of the text.
    EXPECT_EQ(scalar("SELECT CAST(QTD_A_FATURAR AS INTEGER) FROM PRODUTO"), "12");
}
