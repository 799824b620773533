#pragma once

#include "platform/access/UserStore.h"
#include "platform/ui/QuorinWindow.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorin::access {

// A user's name, login, e-mail and profile; with the password and its confirmation
// when the user is new. OK saves through the given action and closes; a refused save
// shows why and keeps the window open.
class UserEditDialog : public QuorinWindow
{
    Q_OBJECT
public:
    using Save = std::function<void(const Account &user, const QString &password)>;

    UserEditDialog(const Account &user, bool isNew, const QList<Account> &profiles, Save save,
                   QWidget *parent = nullptr);

    QLineEdit *edtNome;
    QLineEdit *edtLogin;
    QLineEdit *edtEmail;
    QComboBox *cbPerfil;
    QLineEdit *edtSenha = nullptr;       // new users only
    QLineEdit *edtConfirmacao = nullptr; // new users only
    QPushButton *btnOK;
    QPushButton *btnCancelar;

private:
    void btnOKClick();
    QWidget *holding(RefusedValue::Field field) const;

    Account m_user;
    Save m_save;
};

// A new password typed twice.
class PasswordDialog : public QuorinWindow
{
    Q_OBJECT
public:
    PasswordDialog(const QString &userName, std::function<void(const QString &)> save,
                   QWidget *parent = nullptr);

    QLineEdit *edtSenha;
    QLineEdit *edtConfirmacao;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

private:
    void btnOKClick();

    std::function<void(const QString &)> m_save;
};

} // namespace quorin::access
