#pragma once

#include "platform/access/UserStore.h"
#include "platform/ui/QuorinWindow.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorin::access {

// The login window: asks until a login and password match or the user cancels.
// Closing it by its frame is refused; Escape presses "Cancelar".
class LoginDialog : public QuorinWindow
{
    Q_OBJECT
public:
    using Authenticator = std::function<std::optional<Account>(const QString &, const QString &)>;

    explicit LoginDialog(Authenticator authenticate, QWidget *parent = nullptr);

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QPushButton *btnOK;
    QPushButton *btnCancelar;
    QLabel *lblEsqueciSenha;

    // The user logged in (set when the window is accepted).
    const std::optional<Account> &user() const { return m_user; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnOKClick();

    Authenticator m_authenticate;
    std::optional<Account> m_user;
};

} // namespace quorin::access
