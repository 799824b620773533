#pragma once

#include "platform/access/AccountsWindow.h"

namespace quorin::access {

// The profiles window: profiles by name; adds, renames and removes them (not while a
// user belongs to one) and sets their rights.
class ProfilesWindow : public AccountsWindow
{
    Q_OBJECT
public:
    ProfilesWindow(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                   QWidget *parent = nullptr);

protected:
    void reload() override;
    void add() override;
    void change(const Account &profile) override;
    void remove(const Account &profile) override;
    QString noSelectionText() const override { return QStringLiteral("Selecione um perfil."); }

private:
    UserStore store() const { return UserStore(m_db, m_signer); }
};

} // namespace quorin::access
