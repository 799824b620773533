#include "platform/report/ConnectionSession.h"

#include "platform/core/AbortError.h"
#include "platform/report/DataConnection.h"

namespace quorin::report {

ConnectionSession::ConnectionSession(const ReportLayout &layout) : m_layout(layout) {}

ConnectionSession::~ConnectionSession()
{
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
        try {
            (*it)->endRead();
        } catch (...) {
            // A dataset that cannot be reopened stays closed; the run is over anyway.
        }
    }
}

ReportInput ConnectionSession::open()
{
    ReportInput input;
    for (const QString &name : m_layout.connections) {
        DataConnection *connection = DataConnection::find(name);
        if (!connection)
            throw UserError(QStringLiteral("Report %1: the data connection %2 does not exist")
                                .arg(m_layout.name, name));
        connection->beginRead();
        m_opened.push_back(connection);
        if (m_opened.size() == 1)
            input.rows = RowSet::readAll(connection->dataset());
        else
            input.otherConnections.insert(name.toUpper(), RowSet::readCurrent(connection->dataset()));
    }
    return input;
}

} // namespace quorin::report
