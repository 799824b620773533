#pragma once

#include "fiscal/sped/SpedData.h"

namespace quorin::sped {

// Every item that a C170, H010 or K200 line names gets its 0200 line, and every unit
// that a C170, 0200 or H010 line names its 0190 line: the validator refuses a code
// that block 0 does not declare.
// named: the items those lines name (items_named.sql), one row per item.
void declareNamed(SpedData &data, const RowSet &named);

} // namespace quorin::sped
