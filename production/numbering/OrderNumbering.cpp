/*
 * Assigns plan, RHP and lot numbers to ORDEM_PRODUCAO rows and corrects an RHP's dates. Each step
 * moves one stage along. Its UPDATE requires every earlier stage's column to differ from 'G' and
 * its own column to still equal 'G'. The row must also carry the expected SITUACAO and STATUS.
 * guardedUpdate runs with a message naming the order, RHP or plan, and all writes of a step share
 * one OrderStep.
 */
#include "production/numbering/OrderNumbering.h"

#include "production/numbering/OrderNumbers.h"
#include "production/orders/ProductionOrder.h"

namespace quorin::production {

namespace {

// Maps an OrderKey to the four bound parameter names. numberRhp and numberLot add to or take from
// this map, and numberPlan does not use it.
QVariantMap keyValues(const OrderKey &key)
{
    return {{QStringLiteral("COD_ORDEM_PROD"), key.order},
            {QStringLiteral("COD_PP"), key.pp},
            {QStringLiteral("COD_RHP"), key.rhp},
            {QStringLiteral("COD_PROD_ACAB"), key.product}};
}

} // namespace

OrderNumbering::OrderNumbering(QSqlDatabase db, std::function<int(const QString &)> takeNumber)
    : m_db(std::move(db)), m_takeNumber(std::move(takeNumber))
{
}

QString OrderNumbering::numberPlan(const QStringList &orders) const
{
    // An empty list throws before a counter value is taken.
    if (orders.isEmpty())
        throw UserError(QStringLiteral("Não existe produtos a serem incluidos no Planejamento de Produção!"));
    const int counter = m_takeNumber(QStringLiteral("COD_PP"));
    QString number;
    OrderStep::run(m_db, [&](OrderStep &step) {
        // The number is built from the counter and the step's date. DATA_GERACAO_PP below comes
        // from the database's CURRENT_DATE instead.
        number = planNumber(counter, step.now().date());
        // One guarded update per order; the first order that no longer matches throws, and its
        // message names that order.
        for (const QString &order : orders) {
            step.guardedUpdate(
                QStringLiteral("UPDATE ORDEM_PRODUCAO SET COD_PP = :COD_PP, DATA_GERACAO_PP = CURRENT_DATE"
                               " WHERE COD_ORDEM_PROD = :COD_ORDEM_PROD AND SITUACAO = 'GERADA' AND STATUS = 0"
                               " AND COD_PP = 'G' AND COD_RHP = 'G' AND COD_LOTE = 'G'"),
                {{QStringLiteral("COD_PP"), number}, {QStringLiteral("COD_ORDEM_PROD"), order}},
                QStringLiteral("A ordem de produção %1 já foi incluída em outro planejamento.\n"
                               "Nenhuma ordem foi gravada; clique em \"Novo\" para listar de novo.")
                    .arg(order));
        }
    });
    return number;
}

QString OrderNumbering::numberRhp(const OrderKey &key) const
{
    const int counter = m_takeNumber(QStringLiteral("COD_RHP"));
    QString number;
    OrderStep::run(m_db, [&](OrderStep &step) {
        number = rhpNumber(counter, step.now().date());
        QVariantMap values = keyValues(key);
        // COD_RHP is not bound, because the WHERE clause requires the literal 'G'. The new number
        // goes in under NOVA_RHP instead.
        values.remove(QStringLiteral("COD_RHP"));
        values.insert(QStringLiteral("NOVA_RHP"), number);
        step.guardedUpdate(
            QStringLiteral("UPDATE ORDEM_PRODUCAO SET COD_RHP = :NOVA_RHP, DATA_PRODUCAO = CURRENT_DATE,"
                           " HORAS_PRODUCAO = CURRENT_TIME, STATUS = 1, SITUACAO = 'ABERTA'"
                           " WHERE COD_ORDEM_PROD = :COD_ORDEM_PROD AND COD_PP = :COD_PP"
                           " AND COD_PROD_ACAB = :COD_PROD_ACAB AND SITUACAO = 'GERADA' AND STATUS = 0"
                           " AND COD_PP <> 'G' AND COD_RHP = 'G' AND COD_LOTE = 'G'"),
            values,
            QStringLiteral("A RHP da ordem %1 já foi gerada em outra estação.\nNada foi gravado.")
                .arg(key.order));
    });
    return number;
}

NumberedLot OrderNumbering::numberLot(const OrderKey &key) const
{
    const int counter = m_takeNumber(QStringLiteral("COD_LOTE"));
    NumberedLot lot;
    OrderStep::run(m_db, [&](OrderStep &step) {
        const QDate today = step.now().date();
        // Manufacture is the step's date, and expiry is derived from it by expiryDate.
        lot = {lotNumber(counter, today), today, expiryDate(today)};
        QVariantMap values = keyValues(key);
        values.insert(QStringLiteral("COD_LOTE"), lot.number);
        values.insert(QStringLiteral("DATA_FABRICACAO"), lot.manufacture);
        values.insert(QStringLiteral("DATA_VENCIMENTO"), lot.expiry);
        step.guardedUpdate(
            QStringLiteral("UPDATE ORDEM_PRODUCAO SET COD_LOTE = :COD_LOTE, DATA_FABRICACAO = :DATA_FABRICACAO,"
                           " DATA_VENCIMENTO = :DATA_VENCIMENTO"
                           " WHERE COD_ORDEM_PROD = :COD_ORDEM_PROD AND COD_PP = :COD_PP AND COD_RHP = :COD_RHP"
                           " AND COD_PROD_ACAB = :COD_PROD_ACAB AND SITUACAO = 'ABERTA' AND STATUS = 1"
                           " AND COD_PP <> 'G' AND COD_RHP <> 'G' AND COD_LOTE = 'G'"),
            values,
            QStringLiteral("O lote da RHP %1 já foi gerado em outra estação.\nNada foi gravado.").arg(key.rhp));
    });
    return lot;
}

QDate OrderNumbering::correctDates(const QVector<ListedOrder> &rows, const QDate &manufacture) const
{
    // An empty list throws before any transaction opens.
    if (rows.isEmpty())
        throw UserError(QStringLiteral("Nenhuma RHP listada: pesquise a RHP antes de gravar."));
    // The expiry is computed once and written to every row.
    const QDate expiry = expiryDate(manufacture);
    OrderStep::run(m_db, [&](OrderStep &step) {
        // The log names the dates replaced as stored, whatever the screen read before;
        // the row read is locked, so no other workstation changes them until the commit.
        const ListedOrder &logged = rows.first();
        // Only the first listed row's stored dates are read for the log.
        QSqlQuery held = step.select(
            QStringLiteral("SELECT DATA_FABRICACAO, DATA_VENCIMENTO FROM ORDEM_PRODUCAO"
                           " WHERE COD_ORDEM_PROD = :COD_ORDEM_PROD AND COD_PP = :COD_PP"
                           " AND COD_RHP = :COD_RHP AND COD_PROD_ACAB = :COD_PROD_ACAB WITH LOCK"),
            keyValues(logged.key));
        QDate heldManufacture;
        QDate heldExpiry;
        // When no row matches, both dates stay null and the log text shows them empty.
        if (held.next()) {
            heldManufacture = held.value(0).toDate();
            heldExpiry = held.value(1).toDate();
        }
        for (const ListedOrder &row : rows) {
            QVariantMap values = keyValues(row.key);
            values.insert(QStringLiteral("DATA_FABRICACAO"), manufacture);
            values.insert(QStringLiteral("DATA_VENCIMENTO"), expiry);
            // STATUS is bound from the listing, so a row whose status has changed since then
            // matches nothing.
            values.insert(QStringLiteral("STATUS"), row.status);
            step.guardedUpdate(
                QStringLiteral("UPDATE ORDEM_PRODUCAO SET DATA_FABRICACAO = :DATA_FABRICACAO,"
                               " DATA_VENCIMENTO = :DATA_VENCIMENTO"
                               " WHERE COD_ORDEM_PROD = :COD_ORDEM_PROD AND COD_PP = :COD_PP"
                               " AND COD_RHP = :COD_RHP AND COD_PROD_ACAB = :COD_PROD_ACAB"
                               " AND SITUACAO = 'ABERTA' AND STATUS = :STATUS"
                               " AND COD_PP <> 'G' AND COD_RHP <> 'G' AND COD_LOTE <> 'G'"),
                values,
                QStringLiteral("A RHP %1 mudou desde a pesquisa.\nNada foi gravado; pesquise de novo.")
                    .arg(row.key.rhp));
        }
        // One log entry for the whole correction, with the first row's status given as both the
        // old and the new value.
        step.log(logged.key.rhp, logged.status, logged.status,
                 QStringLiteral("ALTERADO A DATA DE FAB.: %1 E VENC. : %2")
                     .arg(heldManufacture.toString(QStringLiteral("dd/MM/yyyy")),
                          heldExpiry.toString(QStringLiteral("dd/MM/yyyy"))));
    });
    // Returns the expiry, so the caller can show it without computing it again.
    return expiry;
}

} // namespace quorin::production
