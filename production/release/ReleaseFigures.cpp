#include "production/release/ReleaseFigures.h"

using quorin::data::Decimal;
using quorin::data::Rounding;

namespace quorin::production {

namespace {
const Decimal UnitsPerBox = Decimal::fromInteger(24);

qint64 wholeBoxes(const Decimal &units)
{
    return units.divided(UnitsPerBox, 6, Rounding::TowardZero).toInteger(Rounding::TowardZero);
}
} // namespace

ReleaseFigures ReleaseFigures::of(const Decimal &produced, const Decimal &removed, const Decimal &added)
{
    ReleaseFigures figures;
    figures.finalQuantity = produced - removed + added;
    figures.boxes = wholeBoxes(figures.finalQuantity);
    figures.looseUnits = (figures.finalQuantity - Decimal::fromInteger(figures.boxes) * UnitsPerBox)
                             .toInteger(Rounding::TowardZero);
    figures.toBook = wholeBoxes(added - removed);
    return figures;
}

} // namespace quorin::production
