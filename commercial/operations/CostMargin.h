#pragma once

#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <optional>

namespace quorin::commercial {

enum class CostMarginSave { Saved, NothingChanged };

// The margin and the cost per box of one product of one company. The row is found by
// company and product alone: stock or reserve moved by another program in between
// does not make the save miss it, and the save must change exactly that one row.
class CostMargin
{
public:
    explicit CostMargin(QSqlDatabase database) : m_database(database) {}

    // Writes only the values that differ from those read at the search, leaving the
    // other column as it stands now; nothing when both are as read. Throws UserError
    // with the reason when not exactly one row changed.
    CostMarginSave save(int company, int product, const quorin::data::Decimal &margin,
                        const quorin::data::Decimal &cost, const quorin::data::Decimal &marginRead,
                        const quorin::data::Decimal &costRead) const;

private:
    QSqlDatabase m_database;
};

} // namespace quorin::commercial
