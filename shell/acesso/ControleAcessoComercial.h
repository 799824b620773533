#pragma once

#include <QStringList>

class QMenuBar;
class QObject;
namespace quorin::access {
class UserControl;
struct UserControlSettings;
} // namespace quorin::access

// The access control of this program (UserControl1): rights on the items of the main
// menu under the application "ControleAcessoComercial", auto-logon with the command
// line's login (second argument) and password (third), the users and profiles windows
// on the two items of "201-Controle Acesso". Cancelling the login window ends the program;
// a start that logs nobody in leaves nobody as the current user (code 0, a blank name),
// and the status bar says so.
namespace controle_acesso {

extern const char *const ApplicationId;
extern const char *const InitialLogin;
extern const char *const InitialPassword;
extern const char *const InitialEmail;
// The command that re-creates the initial administrator of an emptied users table.
extern const char *const RecoveryCommand;

// The settings of UserControl1: the governed menu and the command line.
quorin::access::UserControlSettings settings(QMenuBar *menu, const QStringList &arguments);

// Created on the connection of the commercial data module (owner), then started: the
// log-in runs once the event loop serves it and the connection is open.
quorin::access::UserControl *criar(QObject *owner, const QString &connectionName, QMenuBar *menu,
                                   const QStringList &arguments);

} // namespace controle_acesso

extern quorin::access::UserControl *UserControl1;
