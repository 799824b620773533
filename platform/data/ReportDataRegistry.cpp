/*
 * Keeps a process-wide registry of data sets and named data connections for reports, keyed by
 * upper-cased name so lookups ignore case. openConnection either runs the connection's own open
 * handler, or opens its data set with controls disabled and records its prior state.
 * restoreConnection undoes that, and each default open needs it so that controls are enabled
 * again.
 */
#include "platform/data/ReportDataRegistry.h"

#include "platform/core/AbortError.h"

namespace quorin::data {

ReportDataRegistry &ReportDataRegistry::instance()
{
    static ReportDataRegistry registry;
    return registry;
}

void ReportDataRegistry::addDataSet(const QString &name, DataSet *dataSet)
{
    // Inserting a name already present replaces the earlier entry.
    m_dataSets.insert(name.toUpper(), dataSet);
}

void ReportDataRegistry::addConnection(const QString &connectionName, DataSet *dataSet,
                                       std::function<void()> onOpen)
{
    m_connections.insert(connectionName.toUpper(), Connection{connectionName, dataSet, std::move(onOpen)});
}

DataSet *ReportDataRegistry::dataSet(const QString &name) const
{
    return m_dataSets.value(name.toUpper());
}

const ReportDataRegistry::Connection &ReportDataRegistry::connection(const QString &name) const
{
    const auto it = m_connections.constFind(name.toUpper());
    // A registered connection whose data set is null counts as not found.
    if (it == m_connections.constEnd() || !it->dataSet)
        throw UserError(QStringLiteral("Conexão de dados '%1' não encontrada").arg(name));
    return *it;
}

DataSet *ReportDataRegistry::connectionDataSet(const QString &connectionName) const
{
    const auto it = m_connections.constFind(connectionName.toUpper());
    return it == m_connections.constEnd() ? nullptr : it->dataSet.data();
}

bool ReportDataRegistry::hasOpenHandler(const QString &connectionName) const
{
    return bool(connection(connectionName).onOpen);
}

QStringList ReportDataRegistry::connectionNames() const
{
    QStringList names;
    for (const Connection &c : m_connections) {
        if (c.dataSet)
            names << c.name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

ReportDataRegistry::OpenedConnection ReportDataRegistry::openConnection(const QString &connectionName)
{
    const Connection &c = connection(connectionName);
    OpenedConnection opened;
    opened.name = c.name;
    opened.dataSet = c.dataSet;
    if (c.onOpen) {
        c.onOpen();
        // With a handler, defaultOpen stays false, so restoreConnection leaves the data set alone.
        return opened;
    }
    DataSet &ds = *c.dataSet;
    opened.defaultOpen = true;
    opened.wasActive = ds.isActive();
    opened.wasFiltered = ds.isFiltered();
    if (opened.wasActive)
        opened.row = ds.bookmark();
    ds.disableControls();
    try {
        ds.open();
        ds.first();
    } catch (...) {
        ds.enableControls();
        throw;
    }
    return opened;
}

void ReportDataRegistry::restoreConnection(const OpenedConnection &opened)
{
    if (!opened.defaultOpen || !opened.dataSet)
        return;
    DataSet &ds = *opened.dataSet;
    if (!opened.wasActive)
        ds.close();
    ds.setFiltered(opened.wasFiltered);
    // The saved bookmark is used only when the data set was already open and the bookmark is still
    // valid.
    if (opened.wasActive && ds.bookmarkValid(opened.row))
        ds.gotoBookmark(opened.row);
    ds.enableControls();
}

} // namespace quorin::data
