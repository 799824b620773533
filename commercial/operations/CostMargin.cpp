#include "commercial/operations/CostMargin.h"

#include "platform/core/AbortError.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlQuery.h"

namespace quorin::commercial {

using quorin::data::Decimal;

CostMarginSave CostMargin::save(int company, int product, const Decimal &margin, const Decimal &cost,
                                const Decimal &marginRead, const Decimal &costRead) const
{
    if (margin == marginRead && cost == costRead)
        return CostMarginSave::NothingChanged;
    QSqlDatabase db = m_database;
    const bool own = db.transaction();
    try {
        quorin::data::SqlQuery update(
            [db] { return db; },
            QStringLiteral("UPDATE PRODUTO SET MARGEM = :MARGEM, VLR_CUE = :CUSTO"
                           " WHERE COD_EMP = :EMP AND COD_PRODUTO = :PROD"));
        update.paramByName(QStringLiteral("MARGEM")).setAsDecimal(margin.rescaled(2));
        update.paramByName(QStringLiteral("CUSTO")).setAsDecimal(cost.rescaled(3));
        update.paramByName(QStringLiteral("EMP")).setAsInteger(company);
        update.paramByName(QStringLiteral("PROD")).setAsInteger(product);
        const int changed = update.execSQL();
        if (changed != 1)
            throw UserError(changed == 0 ? QStringLiteral("Record not found or changed by another user")
                                         : QStringLiteral("Update affected more than one record"));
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
