/*
 * Checks and records a production loss movement. typedQuantity turns comma-decimal text into a
 * four-decimal Decimal, and isValidLoss applies the checks to the entry as typed. recordLoss
 * repeats those checks and reads the phase's operation type; for type D it compares the quantity
 * with what finalQuantityOf gives for the RHP. It then inserts the row, all inside one OrderStep.
 */
#include "production/losses/LossMovement.h"

#include "platform/core/AbortError.h"
#include "production/orders/ProductionOrder.h"

namespace quorin::production {

namespace {
constexpr int MinimumReasonLength = 5;
constexpr int QuantityScale = 4;
} // namespace

std::optional<data::Decimal> typedQuantity(const QString &text)
{
    QString plain = text.trimmed();
    // For example, " 12,5 " becomes "12.5" here and then 12.5000 at scale 4.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<data::Decimal> value = data::Decimal::parse(plain);
    if (!value)
        return std::nullopt;
    return value->rescaled(QuantityScale);
}

bool isValidLoss(const LossEntry &entry)
{
    const std::optional<data::Decimal> quantity = typedQuantity(entry.quantity);
    // The reason's length is counted without trimming, so spaces count toward the five characters.
    return !entry.phaseCode.trimmed().isEmpty() && quantity && *quantity > data::Decimal()
        && entry.reason.size() >= MinimumReasonLength;
}

void recordLoss(QSqlDatabase db, const LossEntry &entry, int userCode)
{
    if (!isValidLoss(entry))
        throw UserError(QStringLiteral("Movimento inválido."));
    // Until now phaseCode was only checked for not being blank; a code that is not numeric fails
    // here with its own message.
    bool isNumber = false;
    const int phase = entry.phaseCode.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw UserError(QStringLiteral("Fase de produção inválida: %1").arg(entry.phaseCode));

    const data::Decimal quantity = *typedQuantity(entry.quantity);

    OrderStep::run(
        db,
        [&](OrderStep &step) {
            // Read in the step's transaction: the movements as they stand when this one is added.
            QSqlQuery kind = step.select(
                QStringLiteral("SELECT TIPO_OPERACAO FROM FASES_PRODUCAO WHERE COD_FASE = :FASE"),
                {{QStringLiteral("FASE"), phase}});
            // A phase with no row, or with a type other than D, skips the limit. The insert below
            // then handles an unknown phase with the not-found message.
            if (kind.next() && kind.value(0).toString().trimmed() == QLatin1String("D")) {
                const data::Decimal holds = finalQuantityOf(step.database(), entry.rhp);
                // For example, an RHP that produced 100, with 30 lost and 5 left over, holds 75: a
                // loss of 80 is refused and a loss of 75 passes.
                if (quantity > holds)
                    throw RefusedQuantity(
                        QStringLiteral("A perda de %1 passa do que a RHP %2 ainda possui: %3 (a quantidade "
                                       "produzida menos as perdas e mais as sobras já lançadas).")
                            .arg(quantityText(quantity), entry.rhp, quantityText(holds)));
            }
            // TIPO_OPERACAO is copied from the phase row by the INSERT ... SELECT, so no row is
            // inserted when the phase code matches no phase.
            step.guardedUpdate(
                QStringLiteral("INSERT INTO PERDA_PRODUCAO (COD_RHP, COD_FASE, QTD_PERDA, TIPO_OPERACAO, OBSERVACAO, "
                               "DATA, HORARIO, COD_USUARIO) SELECT :RHP, F.COD_FASE, :QTD, F.TIPO_OPERACAO, :OBS, "
                               ":DATA, :HORA, :USUARIO FROM FASES_PRODUCAO F WHERE F.COD_FASE = :FASE"),
                {{QStringLiteral("RHP"), entry.rhp},
                 {QStringLiteral("QTD"), QVariant::fromValue(quantity)},
                 {QStringLiteral("OBS"), entry.reason.toUpper()},
                 {QStringLiteral("DATA"), step.now().date()},
                 {QStringLiteral("HORA"), step.now().time()},
                 {QStringLiteral("USUARIO"), step.userCode()},
                 {QStringLiteral("FASE"), phase}},
                QStringLiteral("Fase de produção não encontrada: %1").arg(phase));
        },
        userCode);
}

} // namespace quorin::production
