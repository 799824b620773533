#pragma once

namespace quorin::data {
class DataModule;
}

// Adds the sales, commission and profitability report datasets to the commercial data
// module, each with its report data connection (which reopens it for every report),
// its parameter filler and its column formats.
void registerSalesReportData(quorin::data::DataModule &module);
