#pragma once

#include "platform/access/UserControl.h"
#include "platform/ui/QuorinWindow.h"

#include <QSqlDatabase>

class QHBoxLayout;
class QPushButton;
class QTableWidget;

namespace quorin::access {

// What the users and profiles windows share: a grid of accounts, the buttons to add,
// change and remove one, and the rights of the chosen one on the menu.
class AccountsWindow : public QuorinWindow
{
    Q_OBJECT
public:
    QTableWidget *grid;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnPermissoes;
    QPushButton *btnFechar;

protected:
    AccountsWindow(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                   const QStringList &columns, QWidget *parent);

    virtual void reload() = 0;
    virtual void add() = 0;
    virtual void change(const Account &account) = 0;
    virtual void remove(const Account &account) = 0;
    virtual QString noSelectionText() const = 0;

    void setRows(const QList<Account> &accounts, const std::function<QStringList(const Account &)> &cells);
    // The chosen account; shows the no-selection text and aborts when none.
    Account selected() const;
    QPushButton *addButton(const QString &name, const QString &caption);

    QSqlDatabase m_db;
    const UserControlSettings &m_settings;
    RowSigner m_signer;

private:
    QHBoxLayout *m_buttons;
    QList<Account> m_accounts;
};

} // namespace quorin::access
