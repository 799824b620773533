/*
 * Keeps a process-wide list of living connections: the constructor adds each one and the
 * destructor removes it. It also brackets each report's read of a connection. beginRead runs the
 * connection's own handler, or else saves the dataset's state and opens it; endRead puts that
 * saved state back.
 */
#include "platform/report/DataConnection.h"

#include <QList>

namespace quorin::report {

namespace {
QList<DataConnection *> &livingConnections()
{
    static QList<DataConnection *> connections;
    return connections;
}
} // namespace

DataConnection::DataConnection(const QString &name, ReportDataset &dataset, OpenHandler onOpen)
    : m_name(name), m_dataset(dataset), m_onOpen(std::move(onOpen))
{
    livingConnections().append(this);
}

DataConnection::~DataConnection()
{
    livingConnections().removeOne(this);
}

DataConnection *DataConnection::find(const QString &name)
{
    const auto &connections = livingConnections();
    // The latest of a name wins, so a module created again replaces the old one.
    for (auto it = connections.crbegin(); it != connections.crend(); ++it) {
        if ((*it)->name().compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

void DataConnection::reopen(DataConnection &connection)
{
    ReportDataset &dataset = connection.dataset();
    if (dataset.isActive())
        dataset.close();
    if (!dataset.isActive())
        dataset.open();
}

void DataConnection::beginRead()
{
    // With a handler nothing is saved, so the matching endRead returns at once.
    if (m_onOpen) {
        m_onOpen(*this);
        return;
    }
    SavedState saved;
    saved.active = m_dataset.isActive();
    saved.recordNumber = saved.active ? m_dataset.recordNumber() : 0;
    m_dataset.disableControls();
    saved.filter = m_dataset.filterSettings();
    m_saved = saved;
    try {
        // An already open dataset keeps its current record; only a closed one is opened and moved
        // to its first record.
        if (!saved.active) {
            m_dataset.open();
            m_dataset.first();
        }
    } catch (...) {
        // Restores what was saved before the error goes on.
        endRead();
        throw;
    }
}

void DataConnection::endRead()
{
    if (!m_saved)
        return;
    const SavedState saved = *m_saved;
    // m_saved is cleared first, so a second endRead does nothing.
    m_saved.reset();
    if (saved.active && !m_dataset.isActive())
        m_dataset.open();
    else if (!saved.active && m_dataset.isActive())
        m_dataset.close();
    m_dataset.enableControls();
    m_dataset.setFilterSettings(saved.filter);
    if (saved.active)
        m_dataset.moveToRecord(saved.recordNumber);
}

} // namespace quorin::report
