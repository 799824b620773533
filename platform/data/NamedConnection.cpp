/*
 * Opens a Firebird connection under a Qt connection name, taking database, user, password and role
 * from one section of an INI file. The section is read once and cached. Later connect calls reuse
 * it and return early while the Qt connection is still open. The destructor closes and unregisters
 * the Qt connection.
 */
#include "platform/data/NamedConnection.h"

#include "platform/core/AbortError.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserRegistry.h"
#include "platform/core/WindowsPath.h"

#include <QFileInfo>

namespace quorin {

NamedConnection::NamedConnection(const QString &sqlName, const QString &connectionName)
    : m_sqlName(sqlName), m_connectionName(connectionName), m_settingsFile(settingsFileLocation())
{
}

NamedConnection::~NamedConnection()
{
    if (QSqlDatabase::contains(m_sqlName)) {
        QSqlDatabase::database(m_sqlName, false).close();
        QSqlDatabase::removeDatabase(m_sqlName);
    }
}

QString NamedConnection::settingsFileLocation()
{
    // The registry setting wins; without it the file is looked for in the program folder.
    const QString registered = UserRegistry::connectionRegistryFile();
    if (!registered.isEmpty())
        return registered;
    return programFolder() + QStringLiteral("dbxconnections.ini");
}

void NamedConnection::connect()
{
    if (!m_paramsLoaded) {
        if (!QFileInfo::exists(m_settingsFile))
            throw UserError(QStringLiteral("Driver/Connection Registry File '%1' not found")
                                .arg(m_settingsFile));
        // The parameters are cached even when the section is empty, so the file is not read again;
        // an empty section then throws below on every call.
        m_params = IniFile::load(m_settingsFile).section(m_connectionName);
        m_paramsLoaded = true;
    }
    // Keys match without regard to case; a missing key gives an empty string.
    auto param = [this](const char *key) {
        for (const auto &p : m_params) {
            if (p.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return p.second;
        }
        return QString();
    };
    if (QSqlDatabase::contains(m_sqlName) && QSqlDatabase::database(m_sqlName, false).isOpen())
        return;
    ConnectionParams cp;
    cp.database = param("Database");
    cp.user = param("User_Name");
    cp.password = param("Password");
    cp.role = param("RoleName");
    if (m_params.isEmpty())
        throw UserError(QStringLiteral("Unable to connect: no parameters for the connection '%1'")
                            .arg(m_connectionName));
    QSqlDatabase db = addFirebirdConnection(m_sqlName, cp);
    openOrThrow(db);
}

bool NamedConnection::isConnected() const
{
    return QSqlDatabase::contains(m_sqlName) && QSqlDatabase::database(m_sqlName, false).isOpen();
}

QSqlDatabase NamedConnection::database() const
{
    return QSqlDatabase::database(m_sqlName, false);
}

} // namespace quorin
