#pragma once

#include "platform/report/ReportComposer.h"

#include <vector>

namespace quorin::report {

class DataConnection;

// The data connections of one report run: opens them in the layout's order and
// reads their rows; when the run ends (or fails) every connection that was opened
// gets the engine's restore.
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
    const ReportLayout &m_layout;
    std::vector<DataConnection *> m_opened;
};

} // namespace quorin::report
