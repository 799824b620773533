#pragma once

#include "commercial/reportdata/ReportDataSetTable.h"

#include <QString>
#include <functional>

namespace quorin::data {
class DataModule;
}

// Adds the report datasets of the commercial data module (both tables of
// ReportDataSetTable.h), each with its report data connection, its parameter filler
// and its column formats, and exposes the company and state lists to the reports
// (rvdsEmp, Rvdsuf), which the engine opens and restores itself. The lists must be
// in the module already.
void registerReportData(quorin::data::DataModule &module);

// Adds the datasets of a report dataset table to a data module: each statement is
// read from its file, passed through expand when given, and gets its connection,
// parameter filler and column formats.
void registerReportDataSets(quorin::data::DataModule &module, const QVector<reportdata::ReportDataSetRow> &rows,
                            const std::function<QString(const QString &)> &expand = {});
