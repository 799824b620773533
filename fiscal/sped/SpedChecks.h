#pragma once

#include "fiscal/sped/SpedData.h"

// Records that would make the file refer to something it does not declare: the run
// stops before the file is written and names the record, rather than write a file
// the government's validator refuses.
namespace quorin::sped::checks {

// Every participant of a regular invoice has its 0150 line (a customer or supplier
// without city or district has none).
void participants(const SpedData &data);

// Every product of the stock registers has its 0200 and H010 lines: a finished product
// in the stock at the period's end that was not bought in it, and, with the inventory,
// any product in the stock at the inventory date, needs a packaging.
// withoutPackaging*: the stocked products without a packaging at each date.
void packagings(const SpedOptions &options, const SpedData &data,
                const RowSet &withoutPackagingAtEnd, const RowSet &withoutPackagingAtInventory);

} // namespace quorin::sped::checks
