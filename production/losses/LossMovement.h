#pragma once

#include "platform/core/AbortError.h"
#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace quorin::production {

// A loss, leftover or test movement as the window collects it.
struct LossEntry {
    QString rhp;        // the RHP the search found
    QString phaseCode;  // the phase code field: empty until a phase is chosen
    QString quantity;   // as typed, decimal comma
    QString reason;
};

// A quantity the RHP cannot give: the window puts the clerk back in the quantity.
class RefusedQuantity : public UserError
{
public:
    using UserError::UserError;
};

// The quantity typed with a decimal comma, kept to four decimals; nothing when it
// does not read as a number.
std::optional<data::Decimal> typedQuantity(const QString &text);

// The checks before anything is written: a phase, a quantity above 0 and a reason of
// at least five characters as typed.
bool isValidLoss(const LossEntry &entry);

// Appends a movement to PERDA_PRODUCAO (append only: movements are never edited or
// deleted): the phase's operation type, the reason as typed in upper case, the workstation's
// date and time and the user. A loss (a phase of type "D") takes no more than the RHP
// still holds, its production less the losses plus the leftovers already recorded:
// RefusedQuantity otherwise. Throws UserError when the entry is not valid, the phase
// is unknown or the row is not written; nothing is left behind then.
void recordLoss(QSqlDatabase db, const LossEntry &entry, int userCode);

} // namespace quorin::production
