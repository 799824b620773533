#pragma once

#include "commercial/reportdata/ReportDataSetTable.h"

namespace quorin::data {
class DataModule;
}

// The report datasets of the production data module, as rows of the report dataset
// table: dataset, report data connection, the window whose values fill the parameters.
// The statement is reportdata/sql/<dataset>.sql; {{STATUS_REPORT_TEXT(column)}} and
// {{STATUS_RHP_TEXT(column)}} stand for the status texts of the production orders.
namespace quorin::production {

const QVector<reportdata::ReportDataSetRow> &productionReportDataSets();

// The statement of a production report dataset, placeholders expanded.
QString productionReportStatement(const QString &dataSet);

// Adds the datasets to the module, each with its report data connection (which
// reopens it for every report) and its parameter filler.
void registerProductionReportData(data::DataModule &module);

} // namespace quorin::production
