/*
 * Creates the user and rights tables and the user id sequence in a Firebird database when they are
 * absent, using the RDB$ system tables to check. All the SQL goes through runSql, so any failure
 * throws.
 */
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
    // The sequence is created after the users table, which its seeding reads.
    createIdGeneratorWhenMissing();
}

void AccessTables::createIdGeneratorWhenMissing()
{
    const bool present = runSql(m_db,
                                QStringLiteral("SELECT 1 FROM RDB$GENERATORS "
                                               "WHERE RDB$GENERATOR_NAME = 'UC_IDUSER'"))
                             .next();
    if (present)
        return;
    runSql(m_db, QStringLiteral("CREATE SEQUENCE UC_IDUSER"));
    // UCTabUsers is always read; the rights tables are read only when they exist.
    QStringList tables{QStringLiteral("UCTabUsers")};
    for (const QString table : {QStringLiteral("UCTabRights"), QStringLiteral("UCTabRightsEX")})
        if (exists(table))
            tables << table;
    QStringList highest;
    for (const QString &table : std::as_const(tables))
        highest << QStringLiteral("SELECT MAX(UCIdUser) AS ID FROM %1").arg(table);
    // The highest id across the tables, or 0 when they are empty: with 7 and 12 it is 12.
    QSqlQuery row = runSql(m_db, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM (%1)")
                                     .arg(highest.join(QStringLiteral(" UNION ALL "))));
    row.next();
    // GEN_ID runs as its row is fetched.
    runSql(m_db, QStringLiteral("SELECT GEN_ID(UC_IDUSER, CAST(:BY AS BIGINT)) FROM RDB$DATABASE"),
           {{QStringLiteral("BY"), row.value(0).toLongLong()}})
        .next();
}

bool AccessTables::exists(const QString &table) const
{
    // The name is compared in upper case, the case in which Firebird stores unquoted names.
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
