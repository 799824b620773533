#pragma once

#include "platform/access/UserStore.h"

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class QAction;

namespace quorin::access {

struct UserControlSettings {
    QString applicationId;         // stored in every rights row
    QPointer<QMenuBar> menu;       // the governed menu
    QString usersItem;             // menu item that opens the users window
    QString profilesItem;          // menu item that opens the profiles window
    QString initialLogin;          // the administrator added by a new installation's first start
    QString initialPassword;
    QString initialEmail;
    QString recoveryCommand;       // re-creates the initial administrator (restoreInitialAdministrator)
    QString autoLogonLogin;
    QString autoLogonPassword;
    // The installation's key file (see InstallationKey); made on the first start of a
    // new installation, whose users table has never held an account.
    QString keyFile;
    // Items the program cannot run stay disabled whatever the rights say.
    std::function<bool(const QAction *)> canEnable;
};

// The access-control component: once its connection is open it creates its tables,
// on a new installation's first start makes the key and adds the initial
// administrator, logs the user in (auto-logon, else the login window) and applies the
// rights of the user and of the user's profile to the governed menu.
class UserControl : public QObject
{
    Q_OBJECT
public:
    UserControl(QString connectionName, UserControlSettings settings, QObject *parent = nullptr);

    // Binds the users and profiles windows to their menu items and waits, polling
    // every 50 ms from the event loop, for the connection to be open; the rest of
    // the start then runs once.
    void start();

    // The start proper: tables, administrator, log-in, rights. Called by start().
    void startOnConnection();

    const std::optional<Account> &loggedUser() const { return m_user; }

    // For the holder of the key file, when the initial administrator is gone (a users
    // table emptied by hand): adds it again with its initial password and the rights of
    // a first start, signed with the installation's key. Throws UserError when the key
    // file cannot be read or a user with the initial login exists.
    void restoreInitialAdministrator();

signals:
    // The login window was cancelled: the program is to end.
    void loginCancelled();
    // The start failed before anyone logged in (its error has been shown): the
    // program runs with nobody logged in and nothing usable.
    void nobodyLoggedIn();

private:
    static QString initialLoginText(const QString &login, const QString &password);
    RowSigner installationSigner();
    QSqlDatabase database() const;
    void createTables();
    void addInitialAdministrator(const RowSigner &signer);
    bool logIn();
    void applyRights();
    void hideEverything();
    void openUsersWindow();
    void openProfilesWindow();

    QString m_connectionName;
    UserControlSettings m_settings;
    QTimer m_poll;
    std::optional<Account> m_user;
    std::optional<RowSigner> m_signer;
};

} // namespace quorin::access
