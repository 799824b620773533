#include "platform/data/Connection.h"

#include "platform/core/AbortError.h"
#include "platform/core/WindowsPath.h"

#include <QSqlError>

namespace quorin {

QString firebirdDatabaseName(const QString &settingsValue)
{
    const QString value = settingsValue.trimmed();
    return isDrivePath(value) ? mapWindowsPath(value) : value;
}

QSqlDatabase addFirebirdConnection(const QString &connectionName, const ConnectionParams &params)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(firebirdDatabaseName(params.database));
    db.setUserName(params.user);
    db.setPassword(params.password);
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!params.role.isEmpty() && params.role.compare(QLatin1String("RoleName"), Qt::CaseInsensitive) != 0)
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + params.role;
    db.setConnectOptions(options);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return db;
}

void openOrThrow(QSqlDatabase &db)
{
    if (db.isOpen())
        return;
    if (db.databaseName().trimmed().isEmpty())
        throw UserError(QStringLiteral("Unable to complete network request to host \"\".\n"
                                       "The database name is empty."));
    if (!db.open())
        throw UserError(db.lastError().text());
}

} // namespace quorin
