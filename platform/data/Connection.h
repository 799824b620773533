#pragma once

#include "platform/core/AbortError.h"

#include <QSqlDatabase>
#include <QString>

namespace quorin {

struct ConnectionParams {
    QString database; // a local path ("C:\..." is mapped) or "host:path" on a Firebird server
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};

// The Firebird database name for a settings value: drive paths are mapped onto the
// local drive folder, "host:path" and plain local paths stay as they are.
QString firebirdDatabaseName(const QString &settingsValue);

// Adds (or replaces) a QIBASE connection with the given name and the program's
// options: UTF8 connection character set, exact NUMERIC values. Does not open it.
QSqlDatabase addFirebirdConnection(const QString &connectionName, const ConnectionParams &params);

// A database that cannot be reached for a reason the user can see to, said in one
// sentence that names the database or its server: another program holds it, or its
// server does not answer.
class UnavailableDatabase : public UserError
{
public:
    using UserError::UserError;
};

// Opens the connection or throws UnavailableDatabase, or UserError with the
// database's message.
void openOrThrow(QSqlDatabase &db);

// Whether some thread is connecting to a database; a server the network keeps away
// or a silent one holds it there for up to ServerAnswerSeconds.
bool connectInProgress();

} // namespace quorin
