#pragma once

#include "platform/data/ApplyResult.h"
#include "platform/data/SqlQuery.h"

#include <QSqlDatabase>
#include <map>

namespace quorin::data {

// Why a keyed write changed nothing, or more than its one row; other keyed writes
// report alike.
QString recordChangedText();
QString tooManyRecordsText();

struct ResolverOptions {
    bool allowMultiRecordUpdates = false; // an UPDATE or DELETE may change several rows
    bool disableInserts = false;
    bool disableEdits = false;
    bool disableDeletes = false;
};

// Writes a change log into one table: an UPDATE sets the changed columns and finds
// the row by the columns marked InWhere with the values as read (a null as IS NULL);
// an INSERT writes every column that has a value; a DELETE finds the row as the UPDATE does. Only
// columns read from that table are written or compared. Every change runs in one
// transaction, unless the caller already holds one on the connection: a change
// that the database refuses, or that finds no row, fails the whole save.
class UpdateResolver
{
public:
    UpdateResolver(QSqlDatabase database, const DataSet &fields, const QString &table,
                   ResolverOptions options = {});

    ApplyResult apply(const QVector<DeltaRow> &delta);

    // The statement for one change (exposed for the statement tests).
    struct Statement {
        QString sql; // with :P0, :P1... in order
        QVariantList values;
        bool empty() const { return sql.isEmpty(); }
    };
    Statement statementFor(const DeltaRow &row) const;

private:
    bool writes(const Field &f) const;
    bool locates(const Field &f) const;
    QString locator(const QVector<QVariant> &values, Statement &st) const;
    AppliedRow run(const DeltaRow &row);

    QSqlDatabase m_database;
    const DataSet &m_fields;
    QString m_table;
    ResolverOptions m_options;
    std::map<QString, std::unique_ptr<SqlQuery>> m_prepared;
};

} // namespace quorin::data
