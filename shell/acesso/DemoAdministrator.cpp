/*
 * Creates the access tables when they are missing, adds one account under the initial login, and
 * grants that account every main-menu entry for this application id.
 */
#include "shell/acesso/DemoAdministrator.h"

#include "platform/access/AccessTables.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserStore.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/menu/MainMenuTable.h"

namespace controle_acesso {

void addDemoAdministrator(QSqlDatabase db, const quorin::access::RowSigner &signer)
{
    using namespace quorin::access;
    AccessTables tables(db);
    // The tables come first because both stores below write into them.
    tables.createRightsTablesWhenMissing();
    tables.createUsersTableWhenMissing();
    const QString login = QString::fromLatin1(InitialLogin);
    UserStore users(db, signer, login);
    Account account;
    account.name = login;
    account.login = login;
    account.email = QString::fromLatin1(InitialEmail);
    // addUser returns the new account's id, and that id keys the rights written below.
    const int adminId = users.addUser(account, QString::fromLatin1(InitialPassword));
    QStringList items;
    for (const auto &entry : quorin::menu::mainMenuEntries())
        items << QString::fromLatin1(entry.name);
    // The same menu names serve as the granted set and as the item list, and the QSet drops any
    // duplicate names.
    RightsStore(db, signer, QString::fromLatin1(ApplicationId))
        .replace(adminId, QSet<QString>(items.begin(), items.end()), items);
}

} // namespace controle_acesso
