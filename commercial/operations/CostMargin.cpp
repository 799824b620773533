/*
 * Saves a product's margin and cost per box with one UPDATE keyed by company and product, writing
 * only the columns that changed since the search. The transaction is its own only when
 * db.transaction() opens one; otherwise the update runs in whatever the connection already has,
 * which this code neither commits nor rolls back.
 */
#include "commercial/operations/CostMargin.h"

#include "platform/core/AbortError.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/UpdateResolver.h"

#include <QStringList>

namespace quorin::commercial {

using quorin::data::Decimal;

CostMarginSave CostMargin::save(int company, int product, const Decimal &margin, const Decimal &cost,
                                const Decimal &marginRead, const Decimal &costRead) const
{
    // The comparison is on exact decimals, so a value retyped unchanged counts as unchanged.
    if (margin == marginRead && cost == costRead)
        return CostMarginSave::NothingChanged;
    // Only what the user changed is written: a margin saved here keeps the cost another
    // workstation saved since the search, and the other way round.
    QList<std::pair<QString, Decimal>> changes;
    if (margin != marginRead)
        changes.append({QStringLiteral("MARGEM"), margin.rescaled(2)});
    if (cost != costRead)
        changes.append({QStringLiteral("VLR_CUE"), cost.rescaled(3)});
    QStringList set;
    for (const auto &[column, value] : changes)
        set << QStringLiteral("%1 = :%1").arg(column);
    QSqlDatabase db = m_database;
    const bool own = db.transaction();
    try {
        quorin::data::SqlQuery update([db] { return db; },
                                      QStringLiteral("UPDATE PRODUTO SET %1 WHERE COD_EMP = :EMP AND COD_PRODUTO = :PROD")
                                          .arg(set.join(QStringLiteral(", "))));
        for (const auto &[column, value] : changes)
            update.paramByName(column).setAsDecimal(value);
        update.paramByName(QStringLiteral("EMP")).setAsInteger(company);
        update.paramByName(QStringLiteral("PROD")).setAsInteger(product);
        const int changed = update.execSQL();
        // Zero rows means the row is gone and more than one means the key matched several; both
        // are refused, and the catch below rolls back.
        if (changed != 1)
            throw UserError(changed == 0 ? quorin::data::recordChangedText()
                                         : quorin::data::tooManyRecordsText());
        if (own && !db.commit())
            throw quorin::data::DatabaseError::from(db.lastError());
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
    return CostMarginSave::Saved;
}

} // namespace quorin::commercial
