/*
 * Gives a client dataset its own query and a provider reading from that query, so opening asks the
 * provider for the rows of the internal statement.
 */
#include "platform/data/SimpleDataSet.h"

namespace quorin::data {

SimpleDataSet::SimpleDataSet(QObject *parent)
    : ClientDataSet(parent), m_provider(&m_query)
{
    setProvider(&m_provider);
}

SimpleDataSet::SimpleDataSet(ConnectionSource connection, const QString &sql, QObject *parent)
    : SimpleDataSet(parent)
{
    m_query.setConnection(std::move(connection));
    m_query.setSql(sql);
}

void SimpleDataSet::internalOpen()
{
    // The internal query carries its own parameter values.
    m_provider.getRecords(*this, nullptr, QString(), packetRecords() == 0);
}

} // namespace quorin::data
