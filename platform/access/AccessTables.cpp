#include "platform/access/AccessTables.h"

#include "platform/access/AccessSql.h"

namespace quorin::access {

void AccessTables::createRightsTablesWhenMissing()
{
    createWhenMissing(QStringLiteral("UCTabRights"),
                      QStringLiteral("UCIdUser INTEGER, UCModule VARCHAR(50), "
                                     "UCCompName VARCHAR(50), UCKey VARCHAR(255)"));
    createWhenMissing(QStringLiteral("UCTabRightsEX"),
                      QStringLiteral("UCIdUser INTEGER, UCModule VARCHAR(50), "
                                     "UCCompName VARCHAR(50), UCFormName VARCHAR(50), "
                                     "UCKey VARCHAR(255)"));
}

void AccessTables::createUsersTableWhenMissing()
{
    createWhenMissing(QStringLiteral("UCTabUsers"),
                      QStringLiteral("UCIdUser INTEGER NOT NULL PRIMARY KEY, "
                                     "UCUserName VARCHAR(30), UCLogin VARCHAR(30), "
                                     "UCPassword VARCHAR(30), UCEmail VARCHAR(150), "
                                     "UCPrivileged INTEGER, UCTypeRec CHAR(1), "
                                     "UCProfile INTEGER, UCKey VARCHAR(255)"));
}

bool AccessTables::exists(const QString &table) const
{
    return runSql(m_db,
                  QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"),
                  {{QStringLiteral("NAME"), table.toUpper()}})
        .next();
}

void AccessTables::createWhenMissing(const QString &table, const QString &columns)
{
    if (!exists(table))
        runSql(m_db, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
}

} // namespace quorin::access
