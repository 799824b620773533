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
    m_outputs.clear();
    try {
        m_query.execute();
        // A procedure without outputs has no row to read (the driver must not be asked).
        const QVector<ResultColumn> &outputs = m_query.columns();
        if (!outputs.isEmpty() && m_query.next()) {
            for (int i = 0; i < outputs.size(); ++i)
                m_outputs.insert(outputs.at(i).name.toUpper(), m_query.value(i));
        }
        m_query.finish();
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
    if (own && !db.commit())
        throw DatabaseError::from(db.lastError());
}

} // namespace quorin::data

namespace quorin::data {

QVariant StoredProc::output(const QString &name) const
{
    return m_outputs.value(name.toUpper());
}

} // namespace quorin::data
