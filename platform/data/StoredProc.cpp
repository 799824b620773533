#include "platform/data/StoredProc.h"

#include "platform/data/DatabaseError.h"

#include <QStringList>

namespace quorin::data {

StoredProc::StoredProc(ConnectionSource connection, const QString &procedureName, const ParamList &inputs)
    : m_name(procedureName), m_query(std::move(connection))
{
    QStringList placeholders;
    for (const auto &input : inputs)
        placeholders << QLatin1Char(':') + input.first;
    m_query.setSql(placeholders.isEmpty()
                       ? QStringLiteral("EXECUTE PROCEDURE %1").arg(procedureName)
                       : QStringLiteral("EXECUTE PROCEDURE %1 (%2)").arg(procedureName, placeholders.join(QStringLiteral(", "))));
    for (const auto &input : inputs)
        m_query.params().add(input.first, input.second);
}

void StoredProc::execProc()
{
    // The driver leaves a procedure's own transaction open: commit it here, unless
    // the caller holds one.
    QSqlDatabase db = m_query.database();
    const bool own = db.transaction();
    try {
        m_query.execSQL();
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
    if (own && !db.commit())
        throw DatabaseError::from(db.lastError());
}

} // namespace quorin::data
