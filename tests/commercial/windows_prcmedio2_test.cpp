/*
 * Exercises the average-price window (Tfrm_prcmedio2) on the shared fixture: how its seller field
 * is filled and locked from the logged-in user's seller, how a typed code is checked when focus
 * leaves the field, how the search dialog fills it, and what the print button passes to the report
 * project. Each test sets ControleAcesso->CodUsuario through open() before the window is built,
 * and TearDown puts it back to 0 so the global user does not leak into the next test.
 */
#include "windows_fixture.h"

#include "commercial/filterwindows/unt_prc_medio2.h"
#include "platform/ui/BitmapButton.h"
#include "shell/U_Acesso.h"
#include "shell/unt_padraoconsulta.h"
#include "tests/support/FocusTakingDialogs.h"

#include "platform/ui/EnterNavigation.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using quorin::commercial::Tfrm_prcmedio2;

class AveragePriceWindow : public WindowsFixture
{
protected:
    // The user is reset before the base TearDown, so the next test starts with no user.
    void TearDown() override
    {
        ControleAcesso->CodUsuario = 0;
        WindowsFixture::TearDown();
    }

    // The user is set before the window is built, since its seller fields are checked right after
    // open; making it the active window lets focus moves reach its fields.
    std::unique_ptr<Tfrm_prcmedio2> open(int user)
    {
        ControleAcesso->CodUsuario = user;
        auto window = std::make_unique<Tfrm_prcmedio2>();
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // Types the code into the seller field and leaves it for the print button.
    static void typeSellerAndLeave(Tfrm_prcmedio2 *window, const QString &code)
    {
        // Focus goes into the field and then to the print button, so leaving the field triggers
        // the code check.
        window->edt_codvendedor->setFocus();
        window->edt_codvendedor->setText(code);
        window->btnGerar->setFocus();
    }
};

TEST_F(AveragePriceWindow, SellerLockFollowsTheUsersSeller)
{
    execute("INSERT INTO USUARIO (COD_EMP, COD_USUARIO, NOM_USUARIO, COD_VENDEDOR) VALUES (1, 5, 'ANA', 7)");
    execute("INSERT INTO USUARIO (COD_EMP, COD_USUARIO, NOM_USUARIO, COD_VENDEDOR) VALUES (1, 6, 'CAIO', NULL)");
    struct Case {
        int user;
        QString code, name;
        bool locked;
    };
    // User 5 has seller 7, whose name holds an apostrophe, and is locked to it; a user with a NULL
    // seller, no user (0) and an unknown user (99) are all left free, with no dialog.
    for (const Case &c : {Case{5, "7", "ANA D'ÁVILA", true}, Case{6, "", "", false}, Case{0, "", "", false},
                          Case{99, "", "", false}}) {
        SCOPED_TRACE(c.user);
        auto window = open(c.user);
        EXPECT_EQ(window->edt_codvendedor->text(), c.code);
        EXPECT_EQ(window->edt_nomevendedor->text(), c.name);
        EXPECT_EQ(window->GroupBox2->isEnabled(), !c.locked);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(AveragePriceWindow, CodeCheckNamesTheSellerOrSaysItIsUnknown)
{
    auto window = open(0);
    struct Case {
        QString typed, name, message;
    };
    // Text that is not a plain code is refused like an unknown code; an empty field clears the
    // name and shows no message.
    for (const Case &c : {Case{"12", "BRUNO COSTA", ""}, Case{"99", "", "Vendedor não encontrado."},
                          Case{"7 or 1=1", "", "Vendedor não encontrado."}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.clear();
        typeSellerAndLeave(window.get(), c.typed);
        EXPECT_EQ(window->edt_nomevendedor->text(), c.name);
        EXPECT_EQ(dialogs.lastText(), c.message);
    }
}

// One wrong code, left with Enter or Tab, says so once and keeps the focus in the field.
TEST_F(AveragePriceWindow, AnUnknownCodeIsReportedOncePerExit)
{
    quorin::test::FocusTakingDialogs boxes;
    auto window = open(0);
    quorin::EnterNavigation::install(window.get());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        boxes.clear();
        window->edt_codvendedor->setFocus();
        window->edt_codvendedor->clear();
        QTest::keyClicks(window->edt_codvendedor, "99");
        QTest::keyClick(window->edt_codvendedor, key);
        EXPECT_EQ(boxes.texts(), QStringList{"Vendedor não encontrado."}) << key;
        EXPECT_TRUE(window->edt_codvendedor->hasFocus()) << key;
    }
    boxes.clear();
    window->edt_codvendedor->setText("12");
    QTest::keyClick(window->edt_codvendedor, Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(window->edt_nomevendedor->text(), "BRUNO COSTA");
    EXPECT_FALSE(window->edt_codvendedor->hasFocus());
    // The fixture's scripted dialogs are installed again as the dialog service before boxes is
    // destroyed at the end of the test.
    quorin::DialogService::install(&dialogs);
}

TEST_F(AveragePriceWindow, SearchFillsCodeAndNameOrChangesNothingWhenCancelled)
{
    auto window = open(0);
    // The scripted modal search types BRU, presses OK and returns the dialog's result, so the
    // window takes seller 12; afterwards the global search window must have been freed.
    dialogs.onModal([](QDialog *window) {
        window->show();
        frm_padraoconsulta->Edit_Pesquisa->setText("BRU");
        frm_padraoconsulta->BitBtn_OK->click();
        return frm_padraoconsulta->result();
    });
    window->btn_buscavendedor->click();
    EXPECT_EQ(window->edt_codvendedor->text(), "12");
    EXPECT_EQ(window->edt_nomevendedor->text(), "BRUNO COSTA");
    EXPECT_EQ(frm_padraoconsulta, nullptr) << "the dialog is freed";

    // A cancelled search returns 0 and leaves code 12 as it was.
    dialogs.onModal([](QDialog *) { return 0; });
    window->btn_buscavendedor->click();
    EXPECT_EQ(window->edt_codvendedor->text(), "12");
    EXPECT_EQ(frm_padraoconsulta, nullptr);
}

TEST_F(AveragePriceWindow, PrintPassesTheLockedSeller)
{
    execute("INSERT INTO USUARIO (COD_EMP, COD_USUARIO, NOM_USUARIO, COD_VENDEDOR) VALUES (1, 5, 'ANA', 7)");
    auto window = open(5);
    window->btnGerar->click();
    // Both dates come from the fixed clock, 15/03/2026, and cod_vend is seller 7 of user 5.
    EXPECT_EQ(report.calls, QStringList({"DT_INICIO=15/03/2026", "DT_FIM=15/03/2026", "cod_vend=7", "run rptvlrmdprod"}));
}
