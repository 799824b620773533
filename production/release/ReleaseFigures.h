#pragma once

#include "platform/data/Decimal.h"

namespace quorin::production {

// What an RHP releases: its final quantity from the production quantity, the losses
// ("D" movements) and the leftovers ("S" movements), in whole boxes of 24 and loose
// units, and how many boxes each chosen secondary-material lot is booked with: the
// net change (leftovers less losses) in whole boxes, truncated toward zero, so it is
// negative when the losses exceed the leftovers by a box or more.
struct ReleaseFigures {
    data::Decimal finalQuantity;
    qint64 boxes = 0;
    qint64 looseUnits = 0;
    qint64 toBook = 0;

    static ReleaseFigures of(const data::Decimal &produced, const data::Decimal &removed,
                             const data::Decimal &added);
};

} // namespace quorin::production
