/*
 * Runs the access-control start once the named connection is open. A 50 ms timer polls the
 * connection, then startOnConnection creates the tables, reads or makes the installation's row
 * signer, logs a user in and applies the granted rights to the menu. m_signer must be set before
 * logIn, applyRights and the two windows dereference it, and m_user before applyRights. An
 * exception during the start hides the menu items and emits nobodyLoggedIn; a cancelled login
 * hides them and emits loginCancelled.
 */
#include "platform/access/UserControl.h"

#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/LoginDialog.h"
#include "platform/access/MenuRights.h"
#include "platform/access/ProfilesWindow.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UsersWindow.h"
#include "platform/core/AbortError.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>

namespace quorin::access {

UserControl::UserControl(QString connectionName, UserControlSettings settings, QObject *parent)
    : QObject(parent), m_connectionName(std::move(connectionName)), m_settings(std::move(settings))
{
    m_poll.setInterval(50);
    // The timer is stopped before the start because the start shows modal dialogs, whose event
    // loops would otherwise fire the timeout again and begin a second start.
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!database().isOpen())
            return;
        m_poll.stop();
        startOnConnection();
    });
}

QSqlDatabase UserControl::database() const
{
    // Passing false looks the connection up without opening it, so polling only waits for the
    // connection to be opened elsewhere.
    return QSqlDatabase::database(m_connectionName, false);
}

QString UserControl::initialLoginText(const QString &login, const QString &password)
{
    QString text = QStringLiteral("ATENÇÃO Login Inicial:\n\nUsuário : :user\nSenha : :password\n\n"
                                  "Defina as permissões para este usuário.");
    return text.replace(QStringLiteral(":user"), login).replace(QStringLiteral(":password"), password);
}

void UserControl::start()
{
    if (m_settings.menu) {
        // Items are found by object name; an item that is not found is left unbound.
        if (auto *users = m_settings.menu->findChild<QAction *>(m_settings.usersItem))
            connect(users, &QAction::triggered, this, guarded([this] { openUsersWindow(); }));
        if (auto *profiles = m_settings.menu->findChild<QAction *>(m_settings.profilesItem))
            connect(profiles, &QAction::triggered, this, guarded([this] { openProfilesWindow(); }));
    }
    m_poll.start();
}

void UserControl::startOnConnection()
{
    try {
        // Tables come first because installationSigner and logIn query them, and the signer must
        // exist before logIn dereferences it.
        createTables();
        m_signer = installationSigner();
        if (!logIn()) {
            hideEverything();
            emit loginCancelled();
            return;
        }
        applyRights();
    } catch (const std::exception &e) {
        // Without a user the menu offers nothing, and the window names nobody while
        // the clerk reads why.
        hideEverything();
        emit nobodyLoggedIn();
        showError(errorText(e));
    }
}

void UserControl::createTables()
{
    AccessTables tables(database());
    tables.createRightsTablesWhenMissing();
    tables.createUsersTableWhenMissing();
}

// The key and the initial administrator are made once, by a new installation's first
// start: an emptied users table, or a workstation without the key, makes neither again
// (the initial password is published).
RowSigner UserControl::installationSigner()
{
    // everHeldAccounts reads no row keys, so the signer given to this store plays no part. A key
    // file that exists, or a table that holds or once held an account, means an existing
    // installation.
    const bool newInstallation = !QFileInfo::exists(m_settings.keyFile)
        && !UserStore(database(), RowSigner({})).everHeldAccounts();
    if (newInstallation) {
        const RowSigner signer(InstallationKey::create(m_settings.keyFile));
        addInitialAdministrator(signer);
        showInformation(initialLoginText(m_settings.initialLogin, m_settings.initialPassword));
        return signer;
    }
    const RowSigner signer(InstallationKey::read(m_settings.keyFile));
    const UserStore users(database(), signer);
    // An existing key with an empty table, or with no row signed under it, stops the start with an
    // explanatory message instead of logging anyone in.
    if (users.isEmpty())
        throw UserError(InstallationKey::noUsersText(m_settings.keyFile, m_settings.recoveryCommand));
    if (!users.anyRowSigned())
        throw UserError(InstallationKey::foreignKeyText(m_settings.keyFile));
    return signer;
}

void UserControl::restoreInitialAdministrator()
{
    createTables();
    const RowSigner signer(InstallationKey::read(m_settings.keyFile));
    // findUser checks no key, so any user row holding that login blocks the restore, whether or
    // not it is signed.
    if (UserStore(database(), signer).findUser(m_settings.initialLogin))
        throw UserError(
            QStringLiteral("O usuário %1 já existe: nada foi alterado.").arg(m_settings.initialLogin));
    addInitialAdministrator(signer);
}

// With the rights on the users and profiles windows and the menus above them.
void UserControl::addInitialAdministrator(const RowSigner &signer)
{
    UserStore users(database(), signer);
    // The initial login serves as both name and login, and the id is 0 because addUser takes the
    // real id from the generator.
    const int id = users.addUser({0, m_settings.initialLogin, m_settings.initialLogin,
                                  m_settings.initialEmail, 0},
                                 m_settings.initialPassword);
    QStringList items;
    if (m_settings.menu) {
        // Each item that is found is granted together with every menu above it; a menu shared by
        // both items is listed once, placed ahead of the items.
        for (const QString &name : {m_settings.usersItem, m_settings.profilesItem}) {
            const QAction *item = m_settings.menu->findChild<QAction *>(name);
            if (!item)
                continue;
            for (const QAction *above : menuAncestors(m_settings.menu, item))
                if (!items.contains(above->objectName()))
                    items.prepend(above->objectName());
            items << name;
        }
    }
    RightsStore(database(), signer, m_settings.applicationId).grant(id, items);
}

bool UserControl::logIn()
{
    UserStore users(database(), *m_signer);
    // Auto-logon is tried first; an empty or wrong configured login is refused like any other and
    // falls through to the warning and the login window.
    m_user = users.authenticate(m_settings.autoLogonLogin, m_settings.autoLogonPassword);
    if (m_user)
        return true;
    DialogService::current().message(applicationTitle(),
                                     QStringLiteral("Falha de Auto Logon!\n"
                                                    "Informe um usuário e senha válidos."),
                                     MessageIcon::Warning);
    // The lambda captures users by reference; users lives in this frame, which outlasts the modal
    // dialog.
    LoginDialog login([&users](const QString &name, const QString &password) {
        return users.authenticate(name, password);
    }, m_settings.menu ? m_settings.menu->window() : nullptr);
    // Cancelling, or an accepted dialog with no user, counts as a cancelled login.
    if (login.showModal() != QDialog::Accepted || !login.user())
        return false;
    m_user = login.user();
    return true;
}

void UserControl::applyRights()
{
    if (!m_settings.menu)
        return;
    RightsStore rights(database(), *m_signer, m_settings.applicationId);
    // Example: user rights {A, B} and profile rights {B, C} give the menu {A, B, C}.
    QSet<QString> granted = rights.granted(m_user->id);
    // Only a real profile adds its rights: never a user's or a removed profile's id.
    if (m_user->profile > 0 && UserStore(database(), *m_signer).isProfile(m_user->profile))
        granted |= rights.granted(m_user->profile);
    applyMenuRights(m_settings.menu, granted, m_settings.canEnable);
}

void UserControl::hideEverything()
{
    if (m_settings.menu)
        applyMenuRights(m_settings.menu, {}, m_settings.canEnable);
}

void UserControl::openUsersWindow()
{
    // The window is given the installation's signer for the rows it reads and writes.
    UsersWindow window(database(), m_settings, *m_signer);
    window.showModal();
}

void UserControl::openProfilesWindow()
{
    ProfilesWindow window(database(), m_settings, *m_signer);
    window.showModal();
}

} // namespace quorin::access
