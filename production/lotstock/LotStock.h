#pragma once

#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace quorin::production {

// A raw-material lot as the lot-stock window enters or corrects it: product, supplier,
// lot number as typed, quantity and cost.
struct LotEntry {
    int product = 0;
    int supplier = 0; // 0: none chosen
    QString lot;
    data::Decimal quantity;
    data::Decimal cost; // not used by a correction
};

enum class LotSaveResult {
    Saved,
    Invalid,    // a quantity, cost, lot number or supplier the step refuses
    LotExists,  // an entry for a lot that is already there
    LotMissing, // a correction of a lot that is not there
};

// The raw-material lot stock (ESTOQUE_LOTE): enters new lots and sets the available
// quantity of a lot after a count. The lot number is trimmed and upper-cased once and
// that one value is checked and written; check and write run in one transaction, and
// a write that changes no row fails (UserError) and leaves nothing behind.
class LotStock
{
public:
    explicit LotStock(QSqlDatabase database);

    // A new lot: quantity and cost above 0, a lot number and a supplier. Entered today
    // (the workstation's clock) with nothing used yet.
    LotSaveResult insert(const LotEntry &entry);

    // A counted lot: the quantity (0 or more) becomes its available quantity, so QTD is
    // what production has used plus it. The cost stays.
    LotSaveResult correct(const LotEntry &entry);

    // The lot number as it is checked and stored.
    static QString lotNumber(const QString &typed) { return typed.trimmed().toUpper(); }

private:
    QSqlDatabase m_db;
};

} // namespace quorin::production
