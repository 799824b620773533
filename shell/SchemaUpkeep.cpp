/*
 * Makes sure each step's table or column exists by counting its name in the database's system
 * tables, and runs the step's statement only when that count is zero. countIsZero prepares and
 * binds the lookup, and execute runs a statement and counts it in m_statementsRun. Steps run in
 * list order. A failed lookup or statement throws a DatabaseError, so the steps after it do not
 * run.
 */
#include "shell/SchemaUpkeep.h"

#include "platform/data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// A null column makes the step check for the table itself instead of one of its columns.
struct UpkeepStep {
    const char *table;
    const char *column; // nullptr: the step looks for the table
    const char *statement;
};

// The create step comes first because the alter statements after it need the table to exist.
const UpkeepStep kUpkeepList[] = {
    {"NOMEDATABELA", nullptr, "create table NOMEDATABELA(id integer)"},
    {"NOMEDATABELA", "NOMECAMPO", "alter table NOMEDATABELA add NOMECAMPO varchar(20)"},
    {"NOMEDATABELA", "NOMECAMPO2", "alter table NOMEDATABELA add nomecampo2 varchar(10)"},
};

} // namespace

bool SchemaUpkeep::countIsZero(const QString &sql, const QStringList &values)
{
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QString &v : values)
        query.addBindValue(v);
    // A count query returns exactly one row, so a failed exec or a missing row is raised as a
    // database error and is not read as zero.
    if (!query.exec() || !query.next())
        throw quorin::data::DatabaseError::from(query.lastError());
    // A count of zero means the name is absent, so the caller runs the step's statement.
    return query.value(0).toInt() <= 0;
}

bool SchemaUpkeep::verifica_tabela(const QString &table)
{
    return countIsZero(QStringLiteral("select count(*) as QTDE from RDB$RELATIONS "
                                      "where RDB$RELATION_NAME = ?"),
                       {table});
}

bool SchemaUpkeep::verifica_campotabela(const QString &table, const QString &column)
{
    return countIsZero(QStringLiteral("select count(*) as QTDE from RDB$RELATION_FIELDS "
                                      "where RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?"),
                       {table, column});
}

void SchemaUpkeep::execute(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        throw quorin::data::DatabaseError::from(query.lastError());
    // Only statements that succeed are counted here, and statementsRun reports that count.
    ++m_statementsRun;
}

void SchemaUpkeep::criar_tabela_campos()
{
    for (const UpkeepStep &step : kUpkeepList) {
        const QString table = QString::fromLatin1(step.table);
        const bool missing = step.column
            ? verifica_campotabela(table, QString::fromLatin1(step.column))
            : verifica_tabela(table);
        if (missing)
            execute(QString::fromLatin1(step.statement));
    }
}
