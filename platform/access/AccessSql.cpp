#include "platform/access/AccessSql.h"

#include "platform/core/AbortError.h"

#include <QSqlError>

namespace quorin::access {

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw UserError(query.lastError().text());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec())
        throw UserError(query.lastError().text());
    return query;
}

void inTransaction(QSqlDatabase db, const std::function<void()> &work)
{
    if (!db.transaction())
        throw UserError(db.lastError().text());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        throw UserError(error);
    }
}

} // namespace quorin::access
