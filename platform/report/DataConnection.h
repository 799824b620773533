#pragma once

#include "platform/report/ReportDataset.h"

#include <functional>
#include <optional>

namespace quorin::report {

// A report data connection: exposes one dataset to the reports under the
// connection's name. While a connection lives it can be found by name.
class DataConnection
{
public:
    using OpenHandler = std::function<void(DataConnection &)>;

    // Without a handler the engine's default open and restore apply.
    DataConnection(const QString &name, ReportDataset &dataset, OpenHandler onOpen = {});
    ~DataConnection();
    DataConnection(const DataConnection &) = delete;
    DataConnection &operator=(const DataConnection &) = delete;

    QString name() const { return m_name; }
    ReportDataset &dataset() const { return m_dataset; }
    bool hasOpenHandler() const { return bool(m_onOpen); }

    // The handler that the data modules give their connections: close the dataset
    // when it is open, then open it, so every report reads the database again.
    static void reopen(DataConnection &connection);

    // Called by the engine when a report starts and ends reading the connection.
    void beginRead();
    void endRead();

    // The living connection of that name (letter case ignored), or nullptr.
    static DataConnection *find(const QString &name);

private:
    struct SavedState {
        bool active = false;
        int recordNumber = 0;
        FilterSettings filter;
    };

    QString m_name;
    ReportDataset &m_dataset;
    OpenHandler m_onOpen;
    std::optional<SavedState> m_saved;
};

} // namespace quorin::report
