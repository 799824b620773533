#pragma once

#include "platform/access/AccountsWindow.h"

class QPushButton;

namespace quorin::access {

// The users window: users with their login, e-mail and profile; adds, changes and
// removes them (never the administrator), sets passwords and rights.
class UsersWindow : public AccountsWindow
{
    Q_OBJECT
public:
    UsersWindow(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                QWidget *parent = nullptr);

    QPushButton *btnSenha;

protected:
    void reload() override;
    void add() override;
    void change(const Account &user) override;
    void remove(const Account &user) override;
    QString noSelectionText() const override { return QStringLiteral("Selecione um usuário."); }

private:
    UserStore store() const { return UserStore(m_db, m_signer, m_settings.initialLogin); }
};

} // namespace quorin::access
