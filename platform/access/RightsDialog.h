#pragma once

#include "platform/access/UserControl.h"
#include "platform/ui/QuorinWindow.h"

#include <QSqlDatabase>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::access {

// The rights of one user or profile, ticked on a tree of the governed menu. A menu
// with some of its items ticked is granted too, so that they can be reached.
class RightsDialog : public QuorinWindow
{
    Q_OBJECT
public:
    RightsDialog(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                 const Account &account, QWidget *parent = nullptr);

    QTreeWidget *treeMenu;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    // The tree item of a menu item, by its name.
    QTreeWidgetItem *itemOf(const QString &menuItem) const;

private:
    void btnOKClick();

    QSqlDatabase m_db;
    const UserControlSettings &m_settings;
    RowSigner m_signer;
    Account m_account;
    QStringList m_scope;
};

} // namespace quorin::access
