#pragma once

namespace quorin::fiscal {

// Gives the menu entries of the fiscal windows their openers.
void registerFiscalWindows();

} // namespace quorin::fiscal
