/*
 * Derives an RHP's release figures from its produced, removed and added quantities through the box
 * helpers of ProductionOrder.
 */
#include "production/release/ReleaseFigures.h"

#include "production/orders/ProductionOrder.h"

using quorin::data::Decimal;
using quorin::data::Rounding;

namespace quorin::production {

ReleaseFigures ReleaseFigures::of(const Decimal &produced, const Decimal &removed, const Decimal &added)
{
    ReleaseFigures figures;
    figures.finalQuantity = production::finalQuantity(produced, removed, added);
    figures.boxes = wholeBoxes(figures.finalQuantity);
    figures.looseUnits = production::looseUnits(figures.finalQuantity).toInteger(Rounding::TowardZero);
    // Only the net movement is booked: removed 50 and added 10 give -40 units, so -1 box.
    figures.toBook = wholeBoxes(added - removed);
    return figures;
}

} // namespace quorin::production
