#pragma once

namespace quorin::production {

// Gives the menu entries of the production reports, the traceability and loss lookups,
// the loss movements and the raw-material lot stock their windows.
void registerProductionReportWindows();

} // namespace quorin::production
