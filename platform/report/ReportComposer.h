#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/RowSet.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace quorin::report {

// What a report is laid out from: its layout, the rows of its main connection, the
// current rows of its other connections and the project's parameter texts.
struct ReportInput {
    const ReportLayout *layout = nullptr;
    RowSet rows;
    QHash<QString, RowSet> otherConnections; // key: upper-case connection name
    QHash<QString, QString> parameters;      // key: upper-case parameter name
    QDateTime printedAt;
    std::function<void(int pageNumber)> onPageStarted;
};

// Lays the report out into pages. Throws UserError when the layout names a field
// that its connection lacks or a picture cannot be read.
Document composeReport(const ReportInput &input);

} // namespace quorin::report
