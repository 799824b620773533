/*
 * Saves raw-material lots to ESTOQUE_LOTE. insert and correct both normalize the lot number with
 * lotNumber and reject bad input before any OrderStep opens. Inside one OrderStep each looks the
 * lot up by product, supplier and normalized lot. It then either stops with LotExists or
 * LotMissing, or writes the row. Insert throws UserError unless exactly one row was inserted;
 * correct hands its message to guardedUpdate.
 */
#include "production/lotstock/LotStock.h"

#include "platform/core/AbortError.h"
#include "production/orders/ProductionOrder.h"

#include <QSqlQuery>

namespace quorin::production {

namespace {

// True when the select returns a first row for the PROD, FORN and LOTE values in key.
bool exists(OrderStep &step, const QVariantMap &key)
{
    return step
        .select(QStringLiteral("SELECT 1 FROM ESTOQUE_LOTE WHERE COD_PRODUTO = :PROD AND COD_FORNECEDOR = :FORN "
                               "AND NUM_LOTE = :LOTE"),
                key)
        .next();
}

// The lot comes in separately so that the normalized number, not entry.lot as typed, is what is
// looked up and written.
QVariantMap keyOf(const LotEntry &entry, const QString &lot)
{
    return {{QStringLiteral("PROD"), entry.product},
            {QStringLiteral("FORN"), entry.supplier},
            {QStringLiteral("LOTE"), lot}};
}

} // namespace

LotStock::LotStock(QSqlDatabase database)
    : m_db(std::move(database))
{
}

LotSaveResult LotStock::insert(const LotEntry &entry)
{
    const QString lot = lotNumber(entry.lot);
    const data::Decimal zero;
    // Quantity and cost must both be above a default-constructed Decimal. A missing lot or
    // supplier 0 also gives Invalid, and the database is not touched.
    if (!(entry.quantity > zero) || !(entry.cost > zero) || lot.isEmpty() || entry.supplier == 0)
        return LotSaveResult::Invalid;

    LotSaveResult result = LotSaveResult::Saved;
    OrderStep::run(m_db, [&](OrderStep &step) {
        QVariantMap values = keyOf(entry, lot);
        if (exists(step, values)) {
            result = LotSaveResult::LotExists;
            return;
        }
        // The entry date comes from step.now(), not from the database.
        values.insert(QStringLiteral("DATA"), step.now().date());
        values.insert(QStringLiteral("QTD"), QVariant::fromValue(entry.quantity));
        values.insert(QStringLiteral("CUSTO"), QVariant::fromValue(entry.cost));
        if (step.exec(QStringLiteral("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, NUM_LOTE, COD_FORNECEDOR, DAT_ENTRADA, "
                                     "QTD, VLR_CUSTO) VALUES (:PROD, :LOTE, :FORN, :DATA, :QTD, :CUSTO)"),
                      values)
            != 1)
            throw UserError(QStringLiteral("O lote %1 não foi incluído.").arg(lot));
    });
    return result;
}

LotSaveResult LotStock::correct(const LotEntry &entry)
{
    const QString lot = lotNumber(entry.lot);
    // Zero is accepted here, and the cost is not checked at all.
    if (entry.quantity.isNegative() || lot.isEmpty() || entry.supplier == 0)
        return LotSaveResult::Invalid;

    LotSaveResult result = LotSaveResult::Saved;
    OrderStep::run(m_db, [&](OrderStep &step) {
        QVariantMap values = keyOf(entry, lot);
        if (!exists(step, values)) {
            result = LotSaveResult::LotMissing;
            return;
        }
        values.insert(QStringLiteral("QTD"), QVariant::fromValue(entry.quantity));
        // The stored QTD is what production used plus the count. QTD_UTILIZADA 30 and a count of
        // 12 give QTD 42, and a null QTD_UTILIZADA counts as 0.
        step.guardedUpdate(QStringLiteral("UPDATE ESTOQUE_LOTE SET QTD = COALESCE(QTD_UTILIZADA, 0) + :QTD "
                                          "WHERE COD_PRODUTO = :PROD AND COD_FORNECEDOR = :FORN AND NUM_LOTE = :LOTE"),
                           values, QStringLiteral("O estoque do lote %1 não foi alterado.").arg(lot));
    });
    return result;
}

} // namespace quorin::production
