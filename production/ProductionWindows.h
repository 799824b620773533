#pragma once

namespace quorin::production {

// Gives the menu entries of "211-Producao" and the production reports their windows.
void registerProductionWindows();

} // namespace quorin::production
