#pragma once

#include "platform/data/NamedSql.h"
#include "platform/data/Params.h"
#include "platform/data/StatementParameters.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QSqlQuery;
class QSqlDriver;

namespace quorin::data {

// Where a statement gets its (open) connection from.
using ConnectionSource = std::function<QSqlDatabase()>;
// The Qt connection of that name, opened when it is closed.
ConnectionSource connectionNamed(const QString &qtConnectionName);

// A statement with named parameters on a connection (the query of a chain, a
// simple dataset's internal query, a statement executor). Values are checked
// against the types the database expects before anything runs.
class SqlQuery
{
public:
    SqlQuery();
    explicit SqlQuery(ConnectionSource connection, const QString &sql = QString());
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    void setConnection(ConnectionSource connection);
    bool hasConnection() const { return bool(m_connection); }
    QSqlDatabase database() const; // throws UserError without a connection

    // Sets the text; the parameters follow its names (values of kept names stay).
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    Param &paramByName(const QString &name) { return m_params.paramByName(name); }

    // Prepares on the database; throws DatabaseError with its message.
    void prepare();
    void unprepare();
    bool isPrepared() const { return m_prepared; }

    // Binds every parameter (ConversionError before anything runs) and runs the
    // statement; a select is then read forward from the returned query.
    QSqlQuery &execute();
    // Runs a statement that returns no rows; the number of rows it changed.
    int execSQL();

    // The columns of the prepared select as its text names them.
    const QVector<ResultColumn> &columns() const { return m_columns; }
    // Moves to the next row of the executed select; false after the last one. A row
    // the database fails to give throws DatabaseError.
    bool next();
    // A value of the current row: a NUMERIC column gives the exact Decimal of its
    // scale, a null gives an invalid QVariant, anything else what the driver gives.
    QVariant value(int column) const;
    // Ends reading the last result.
    void finish();

private:
    QVariant bindValue(int occurrence) const;
    void prepareText(const QSqlDatabase &db, const QString &text);

    ConnectionSource m_connection;
    QString m_sql;
    NamedSql m_parsed;
    Params m_params;
    std::unique_ptr<QSqlQuery> m_query;
    const QSqlDriver *m_preparedOn = nullptr;
    QVector<ParameterSlot> m_slots;
    QVector<ResultColumn> m_columns;
    QString m_runText; // the text that runs: the statement, or a select reading it exactly
    const QSqlDriver *m_describedOn = nullptr;
    bool m_prepared = false;
    bool m_executed = false;
};

} // namespace quorin::data
