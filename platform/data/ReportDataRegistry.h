#pragma once

#include "platform/data/DataSet.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace quorin::data {

// Where the report engine finds the data of a report: the report datasets by name
// (each with its parameter filler as its beforeOpen handler) and the report data
// connections by name (each over one dataset, with an open handler or the default
// open). Data modules register theirs when they load; a dataset that is destroyed
// leaves the registry.
class ReportDataRegistry
{
public:
    static ReportDataRegistry &instance();

    void addDataSet(const QString &name, DataSet *dataSet);
    // onOpen empty: the engine's default open and restore apply.
    void addConnection(const QString &connectionName, DataSet *dataSet, std::function<void()> onOpen = {});

    DataSet *dataSet(const QString &name) const;      // nullptr when unknown; letter case ignored
    DataSet *connectionDataSet(const QString &connectionName) const;
    bool hasOpenHandler(const QString &connectionName) const;
    QStringList connectionNames() const;

    // What the engine keeps between opening a connection and restoring it.
    struct OpenedConnection {
        QString name;
        QPointer<DataSet> dataSet;
        bool defaultOpen = false;
        bool wasActive = false;
        bool wasFiltered = false;
        Bookmark row;
    };
    // Runs the connection's open handler; without one, remembers the dataset's state,
    // detaches its controls and opens it at its first row. Throws for an unknown name.
    OpenedConnection openConnection(const QString &connectionName);
    // After the report: nothing for a handler's connection; the default restore
    // otherwise (open or closed as before, controls back, the remembered row).
    void restoreConnection(const OpenedConnection &opened);

private:
    struct Connection {
        QString name;
        QPointer<DataSet> dataSet;
        std::function<void()> onOpen;
    };
    const Connection &connection(const QString &name) const;

    QHash<QString, QPointer<DataSet>> m_dataSets; // upper-case name
    QHash<QString, Connection> m_connections;     // upper-case name
};

} // namespace quorin::data
