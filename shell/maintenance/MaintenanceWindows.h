#pragma once

namespace quorin::maintenance {

// Gives the menu entries of the maintenance windows their openers.
void registerMaintenanceWindows();

} // namespace quorin::maintenance
