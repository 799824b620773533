#pragma once

#include "commercial/reportdata/ReportDataSetTable.h"

#include <functional>

namespace quorin::data {
class DataModule;
}

// Adds the sales, commission and profitability report datasets to the commercial data
// module, each with its report data connection (which reopens it for every report),
// its parameter filler and its column formats.
void registerSalesReportData(quorin::data::DataModule &module);

// The same for any table of report datasets (the rows must outlive the module); the
// statement of each is reportdata::reportStatement(dataSet) passed through expand.
void registerReportDataSets(quorin::data::DataModule &module, const QVector<reportdata::ReportDataSetRow> &rows,
                            const std::function<QString(const QString &)> &expand = {});
