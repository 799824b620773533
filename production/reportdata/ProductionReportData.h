#pragma once

#include "commercial/reportdata/ReportDataSetTable.h"

namespace quorin::data {
class DataModule;
}

// The production report datasets as rows of the report dataset table; the statements
// are sql/<dataset>.sql. The status texts of a statement come from the production order
// record: [[RHP_STATUS_TEXT column]] and [[REPORT_STATUS_TEXT column]].
namespace quorin::production {

const QVector<reportdata::ReportDataSetRow> &productionReportDataSets();

// The statement with its status-text markers replaced.
QString expandStatusTexts(QString sql);

// Adds them to the production data module with their report data connections.
void registerProductionReportData(data::DataModule &module);

} // namespace quorin::production
