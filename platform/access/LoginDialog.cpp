/*
 * Builds the login window and checks credentials through the Authenticator passed in. OK hands the
 * typed login and password to it and keeps the result. The window is accepted only when an account
 * comes back; otherwise it warns and waits for another try. Cancelar rejects. The close button is
 * removed from the frame and closeEvent refuses every close, so the window ends through OK or
 * Cancelar.
 */
#include "platform/access/LoginDialog.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorin::access {

LoginDialog::LoginDialog(Authenticator authenticate, QWidget *parent)
    : QuorinWindow(parent), m_authenticate(std::move(authenticate))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    // The field cannot take more characters than the store's login limit.
    edtUsuario->setMaxLength(UserStore::MaxLoginLength);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);

    // The reminder link has no mail sender: it is shown and sends nothing.
    lblEsqueciSenha = new QLabel(QStringLiteral("<u>Esqueci a senha</u>"), this);
    lblEsqueciSenha->setObjectName(QStringLiteral("lblEsqueciSenha"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    setCancelButton(btnCancelar);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Usuário :"), edtUsuario);
    fields->addRow(QStringLiteral("Senha :"), edtSenha);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblEsqueciSenha);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void LoginDialog::btnOKClick()
{
    // m_user is overwritten on each try, so after a failed try it is empty and user() reports no
    // login.
    m_user = m_authenticate(edtUsuario->text(), edtSenha->text());
    if (!m_user) {
        DialogService::current().message(applicationTitle(),
                                         QStringLiteral("Usuário ou Senha inválidos!"),
                                         MessageIcon::Warning);
        // Ready for the password to be typed again.
        edtSenha->setFocus();
        // With the old password selected, the next keystrokes replace it instead of adding to it.
        edtSenha->selectAll();
        return;
    }
    accept();
}

void LoginDialog::closeEvent(QCloseEvent *event)
{
    // Refused even when the close comes from outside; only accept or reject end the dialog.
    event->ignore();
}

} // namespace quorin::access
