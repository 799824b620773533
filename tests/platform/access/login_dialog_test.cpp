// The login window as a user types into it.
#include "platform/access/LoginDialog.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using quorin::access::Account;
using quorin::access::LoginDialog;

// The checker passed in always refuses, so clicking OK must show the refusal. The window must then
// leave the password focused and fully selected, so that typed keys replace the wrong password
// instead of being appended to it.
TEST(LoginDialog, AfterAFailedLoginThePasswordIsSelectedForTypingAgain)
{
    quorin::ScriptedDialogs dialogs;
    LoginDialog login([](const QString &, const QString &) { return std::optional<Account>(); });
    login.show();
    // Focus only lands on widgets of the active window, so hasFocus would be false without this.
    QApplication::setActiveWindow(&login);
    login.edtUsuario->setText("ADMIN");
    login.edtSenha->setText("errada");
    login.btnOK->setFocus();

    login.btnOK->click();

    EXPECT_EQ(dialogs.lastText(), "Usuário ou Senha inválidos!");
    EXPECT_TRUE(login.edtSenha->hasFocus());
    EXPECT_EQ(login.edtSenha->selectedText(), "errada");
    QTest::keyClicks(login.edtSenha, "certa");
    EXPECT_EQ(login.edtSenha->text(), "certa") << "typing replaces the wrong password";
}
