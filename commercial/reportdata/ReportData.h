#pragma once

namespace quorin::data {
class DataModule;
}

// Adds the report datasets of the commercial data module (both tables of
// ReportDataSetTable.h), each with its report data connection, its parameter filler
// and its column formats, and exposes the company and state lists to the reports
// (rvdsEmp, Rvdsuf), which the engine opens and restores itself. The lists must be
// in the module already.
void registerReportData(quorin::data::DataModule &module);
