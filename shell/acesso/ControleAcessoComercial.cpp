/*
 * Builds the settings of the program's UserControl from the governed menu and the command line,
 * creates it under the given owner, wires its signals and starts it. criar keeps the instance in
 * UserControl1 and clears that global when the object is destroyed, so other code can test it for
 * null.
 */
#include "shell/acesso/ControleAcessoComercial.h"

#include "platform/access/InstallationKey.h"
#include "platform/access/UserControl.h"
#include "platform/data/NamedConnection.h"
#include "shell/U_Acesso.h"
#include "shell/menu/MenuDispatch.h"
#include "shell/unt_principal.h"

#include <QAction>
#include <QCoreApplication>

quorin::access::UserControl *UserControl1 = nullptr;

namespace controle_acesso {

const char *const ApplicationId = "ControleAcessoComercial";
const char *const InitialLogin = "ADMIN";
const char *const InitialPassword = "qvt2024";
const char *const InitialEmail = "suporte@quorin.com.br";
const char *const RecoveryCommand = "quorin-initial-admin";

quorin::access::UserControlSettings settings(QMenuBar *menu, const QStringList &arguments)
{
    quorin::access::UserControlSettings settings;
    settings.applicationId = QString::fromLatin1(ApplicationId);
    settings.menu = menu;
    settings.usersItem = QStringLiteral("CadastrodeUsuarios1");
    settings.profilesItem = QStringLiteral("CadastrodePerfil1");
    settings.initialLogin = QString::fromLatin1(InitialLogin);
    settings.initialPassword = QString::fromLatin1(InitialPassword);
    settings.initialEmail = QString::fromLatin1(InitialEmail);
    settings.recoveryCommand = QString::fromLatin1(RecoveryCommand);
    // QStringList::value gives an empty string for a missing index, so without a second or third
    // argument the auto-logon login or password stays empty.
    settings.autoLogonLogin = arguments.value(1);
    settings.autoLogonPassword = arguments.value(2);
    // Beside the settings the connection reads, so that it travels with them.
    settings.keyFile = quorin::access::InstallationKey::fileBeside(
        quorin::NamedConnection::settingsFileLocation());
    // A menu item can be enabled only when MenuDispatch reports its object name as available.
    settings.canEnable = [](const QAction *item) {
        return quorin::menu::MenuDispatch::isAvailable(item->objectName());
    };
    return settings;
}

quorin::access::UserControl *criar(QObject *owner, const QString &connectionName, QMenuBar *menu,
                                   const QStringList &arguments)
{
    UserControl1 = new quorin::access::UserControl(connectionName, settings(menu, arguments), owner);
    // Cancelling the login window leaves the event loop with exit code 0.
    QObject::connect(UserControl1, &quorin::access::UserControl::loginCancelled, UserControl1,
                     [] { QCoreApplication::exit(0); });
    // The command line named a user that did not log in: the status bar names nobody.
    QObject::connect(UserControl1, &quorin::access::UserControl::nobodyLoggedIn, UserControl1, [] {
        *ControleAcesso = TControleAcesso();
        if (frm_quorin)
            frm_quorin->showCurrentUser();
    });
    // This lambda has no context object, so it runs on destruction and clears the global before it
    // can point at a deleted object.
    QObject::connect(UserControl1, &QObject::destroyed, [] { UserControl1 = nullptr; });
    // Started only after the connections, so signals emitted during start are not missed.
    UserControl1->start();
    return UserControl1;
}

} // namespace controle_acesso
