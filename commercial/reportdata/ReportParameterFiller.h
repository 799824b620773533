#pragma once

#include "commercial/reportdata/ReportDataSetTable.h"

namespace quorin::data {
class SimpleDataSet;
}

namespace reportdata {

// Copies the current filters of the row's window into the dataset's query
// parameters: the dataset's beforeOpen handler while a report runs. A code that must
// be filled in and is blank or no whole number stops the opening with a message
// naming it, so the report produces nothing.
void fillReportParameters(const ReportDataSetRow &row, quorin::data::SimpleDataSet &dataSet);

} // namespace reportdata
