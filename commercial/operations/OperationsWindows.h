#pragma once

namespace quorin::commercial {

// Gives the menu entries of the freight, complement, cost, load-transfer and agenda
// windows their openers.
void registerOperationsWindows();

} // namespace quorin::commercial
