#pragma once

namespace quorin::data {
class DataModule;
}

namespace quorin::fiscal {

// Adds the fiscal windows' report datasets to the commercial data module:
// sdsRelGerenAnal (RvDsRelGerenAnal), which reads the result statement's period.
void registerFiscalReportData(data::DataModule &commercial);

} // namespace quorin::fiscal
