/*
 * Wraps Qt SQL calls so that a failure throws a DatabaseError built from the driver's error. When
 * execution fails, the error also carries the bound values.
 */
#include "platform/access/AccessSql.h"

#include "platform/data/DatabaseError.h"

#include <QSqlError>

namespace quorin::access {

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    QSqlQuery query(db);
    // Forward-only, since each result is read row by row.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw data::DatabaseError::from(query.lastError());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec())
        throw data::DatabaseError::from(query.lastError(), values.values());
    return query;
}

void inTransaction(QSqlDatabase db, const std::function<void()> &work)
{
    if (!db.transaction())
        throw data::DatabaseError::from(db.lastError());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The error is taken before the rollback, which could replace lastError.
        const data::DatabaseError error = data::DatabaseError::from(db.lastError());
        db.rollback();
        throw error;
    }
}

} // namespace quorin::access
