#pragma once

#include "platform/data/ReportDataRegistry.h"
#include "platform/report/ReportComposer.h"

#include <vector>

namespace quorin::report {

// The data connections of one report run, found by name among those the data
// modules registered: opens them in the layout's order (the connection's open
// handler, or the default open) and reads their rows; when the run ends or fails,
// every connection that was opened gets the default restore.
class ConnectionSession
{
public:
    explicit ConnectionSession(const ReportLayout &layout);
    ~ConnectionSession();
    ConnectionSession(const ConnectionSession &) = delete;
    ConnectionSession &operator=(const ConnectionSession &) = delete;

    // Throws UserError for a connection that does not exist; a dataset's own error
    // (a conversion or database error while it opens) goes on unchanged.
    ReportInput open();

private:
    // "A=Caption+B=Caption": the parts' rows one after another (see reports/README.md).
    RowSet openParts(const QString &entry);

    const ReportLayout &m_layout;
    std::vector<data::ReportDataRegistry::OpenedConnection> m_opened;
};

} // namespace quorin::report
