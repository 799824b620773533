/*
 * Checks and saves a planned production order. choiceProblem rejects a set of marked lots before
 * any write. savePlannedOrder then, inside one OrderStep transaction, reserves each marked lot in
 * ESTOQUE_LOTE and inserts one ORDEM_PRODUCAO row per lot. quantityToTake and accumulatedCost
 * compute the figures that the caller puts into LotChoice and PlannedOrder before saving.
 */
#include "production/planning/PlannedOrder.h"

#include "production/orders/ProductionOrder.h"

#include <QSet>

namespace quorin::production {

using data::Decimal;

Decimal quantityToTake(const Decimal &quantity, const Decimal &perUnit)
{
    // Rescales the product to four decimals: 1000 × 0.0025 gives 2.5000.
    return (quantity * perUnit).rescaled(4);
}

Decimal accumulatedCost(const QVector<LotChoice> &lots)
{
    Decimal sum(0, 4);
    // Rounds after each addition, so the sum can differ from a single rounding of the exact total.
    // Unmarked lots are added as well.
    for (const LotChoice &lot : lots)
        sum = (sum + lot.unitCost).rescaled(4);
    return sum;
}

QString choiceProblem(const QVector<LotChoice> &lots)
{
    QSet<int> materials;
    for (const LotChoice &lot : lots) {
        // Unmarked lots are ignored by all three checks, and the first problem found in list order
        // is returned.
        if (!lot.marked)
            continue;
        // The duplicate check runs before the stock check, so a second lot of one material is
        // reported as a duplicate even when it lacks stock.
        if (materials.contains(lot.material))
            return QStringLiteral("Não é permitido o mesmo item com lotes diferentes.\n"
                                  "Selecione somente um lote referente a um código de matéria prima");
        materials.insert(lot.material);
        if (lot.toTake > lot.available)
            return QStringLiteral("A Matéria Prima: %1-%2\nNão possui estoque suficiente para atender esta produção")
                .arg(lot.material)
                .arg(lot.description);
    }
    // Only reached when every lot passed, so an empty or all-unmarked list gets this message.
    if (materials.isEmpty())
        return QStringLiteral("Nenhum lote marcado.\nMarque um lote de cada matéria prima da ordem.");
    return QString();
}

void savePlannedOrder(const QSqlDatabase &db, const PlannedOrder &order, int userCode)
{
    // Validated outside the transaction, so an invalid choice opens no transaction at all.
    const QString problem = choiceProblem(order.lots);
    if (!problem.isEmpty())
        throw UserError(problem);
    OrderStep::run(db, [&](OrderStep &step) {
        for (const LotChoice &lot : order.lots) {
            if (!lot.marked)
                continue;
            const QVariant toTake = QVariant::fromValue(lot.toTake);
            // The WHERE repeats the stock check in the database, so a lot reserved meanwhile by
            // another workstation matches no row. That throws StaleStepError, and run() undoes the
            // lots and order rows already written. NUM_LOTE_UTILIZACAO is overwritten with this
            // order's code.
            step.guardedUpdate(
                QStringLiteral("UPDATE ESTOQUE_LOTE SET QTD_UTILIZADA = COALESCE(QTD_UTILIZADA, 0) + :QTD,"
                               " NUM_LOTE_UTILIZACAO = :COD_ORDEM_PROD"
                               " WHERE COD_PRODUTO = :COD_PRODUTO AND COD_FORNECEDOR = :COD_FORNECEDOR"
                               " AND NUM_LOTE = :NUM_LOTE AND QTD - COALESCE(QTD_UTILIZADA, 0) >= :QTD"),
                {{QStringLiteral("QTD"), toTake},
                 {QStringLiteral("COD_ORDEM_PROD"), order.order},
                 {QStringLiteral("COD_PRODUTO"), lot.material},
                 {QStringLiteral("COD_FORNECEDOR"), lot.supplier},
                 {QStringLiteral("NUM_LOTE"), lot.lot}},
                QStringLiteral("O lote %1 da matéria prima %2-%3 não tem mais a quantidade a baixar "
                               "(outra estação o reservou).\nNada foi gravado; clique em \"Processar\" de novo.")
                    .arg(lot.lot)
                    .arg(lot.material)
                    .arg(lot.description));
            // The same QTD value that was reserved is written as QTD_PROD_MATPRI. COD_LOTE,
            // COD_PP, COD_RHP and SITUACAO_LAUDO all take the one :G placeholder binding.
            step.exec(
                QStringLiteral("INSERT INTO ORDEM_PRODUCAO (COD_ORDEM_PROD, DATA_INCLUSAO_OP, COD_PROD_ACAB,"
                               " TIPO_ESTERILIZACAO, QTD_PRODUCAO, CUSTO_PRODUTO, QTD_PROD_MATPRI,"
                               " CUSTO_MAT_PRIMA, COD_PROD_MATPRI, NUM_LOTE_MATPRIM, TIPO_MAT_PRIMA, SITUACAO,"
                               " COD_LOTE, COD_PP, COD_RHP, SITUACAO_LAUDO, STATUS, COD_USU_GERACAO)"
                               " VALUES (:COD_ORDEM_PROD, :DATA_INCLUSAO_OP, :COD_PROD_ACAB, :TIPO_ESTERILIZACAO,"
                               " :QTD_PRODUCAO, :CUSTO_PRODUTO, :QTD, :CUSTO_MAT_PRIMA, :COD_PROD_MATPRI,"
                               " :NUM_LOTE_MATPRIM, :TIPO_MAT_PRIMA, :SITUACAO, :G, :G, :G, :G, :STATUS,"
                               " :COD_USU_GERACAO)"),
                {{QStringLiteral("COD_ORDEM_PROD"), order.order},
                 {QStringLiteral("DATA_INCLUSAO_OP"), order.inclusion},
                 {QStringLiteral("COD_PROD_ACAB"), order.product},
                 {QStringLiteral("TIPO_ESTERILIZACAO"), order.sterilisation.trimmed()},
                 {QStringLiteral("QTD_PRODUCAO"), QVariant::fromValue(order.quantity)},
                 {QStringLiteral("CUSTO_PRODUTO"), QVariant::fromValue(order.cost)},
                 {QStringLiteral("QTD"), toTake},
                 {QStringLiteral("CUSTO_MAT_PRIMA"), QVariant::fromValue(lot.unitCost)},
                 {QStringLiteral("COD_PROD_MATPRI"), lot.material},
                 {QStringLiteral("NUM_LOTE_MATPRIM"), lot.lot},
                 {QStringLiteral("TIPO_MAT_PRIMA"), lot.materialType},
                 {QStringLiteral("SITUACAO"), SituacaoGerada},
                 {QStringLiteral("G"), Placeholder},
                 {QStringLiteral("STATUS"), int(StatusGerada)},
                 {QStringLiteral("COD_USU_GERACAO"), userCode}});
        }
    }, userCode);
}

} // namespace quorin::production
