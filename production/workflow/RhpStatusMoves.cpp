/*
 * Runs each RHP status move as one OrderStep transaction and checks the typed inputs the window
 * hands in. Every move first refuses an empty list with UserError. It then passes each RHP once,
 * through distinct, to changeStatus, which goes from the old status to the new one only where the
 * extra condition still holds. The three shipment moves share ShippedAndInvoiced, and each of them
 * binds its :REMESSA from the shipment argument.
 */
#include "production/workflow/RhpStatusMoves.h"

#include "production/orders/ProductionOrder.h"

#include <QRegularExpression>

namespace quorin::production {

namespace {

// The shipment's order has been invoiced: marked so and at least one invoice carries
// it. EXISTS, so an order with two invoices still moves its RHPs once.
const QString ShippedAndInvoiced = QStringLiteral(
    "COD_REMESSA_ESTERILIZACAO = :REMESSA AND SITUACAO = 'ABERTA'"
    " AND DATA_ENVIO_ESTERILIZACAO IS NOT NULL AND COD_PEDIDO_ENV_ESTERILIZACAO > 0"
    " AND EXISTS (SELECT 1 FROM PEDIDO_CAB PC"
    "              WHERE PC.COD_EMP = 1 AND PC.COD_PEDIDO = ORDEM_PRODUCAO.COD_PEDIDO_ENV_ESTERILIZACAO"
    "                AND PC.SIT_FATURADO = 'S'"
    "                AND EXISTS (SELECT 1 FROM NOTA_CAB N"
    "                             WHERE N.COD_EMP = PC.COD_EMP AND N.COD_PEDIDO = PC.COD_PEDIDO))");

// Each listed RHP once, in the order listed.
QStringList distinct(const QStringList &rhps)
{
    // Keeps each RHP at its first appearance, so {"A", "B", "A"} gives {"A", "B"} and no RHP is
    // updated or logged twice.
    QStringList once;
    for (const QString &rhp : rhps) {
        if (!once.contains(rhp))
            once << rhp;
    }
    return once;
}

// Stops a move before any transaction opens when nothing was listed.
void requireRows(const QStringList &rhps)
{
    if (rhps.isEmpty())
        throw UserError(QStringLiteral("Nenhuma RHP listada: faça a busca antes de gravar."));
}

} // namespace

// Records the current user's code on the moves; the second constructor takes the code as given.
RhpStatusMoves::RhpStatusMoves(QSqlDatabase db)
    : RhpStatusMoves(std::move(db), OrderStep::currentUserCode())
{
}

RhpStatusMoves::RhpStatusMoves(QSqlDatabase db, int userCode)
    : m_db(std::move(db)), m_user(userCode)
{
}

void RhpStatusMoves::releaseForSterilisation(const QString &rhp)
{
    // An empty RHP becomes an empty list, so requireRows refuses it with the same message as the
    // shipment moves.
    requireRows(rhp.isEmpty() ? QStringList() : QStringList{rhp});
    OrderStep::run(
        m_db,
        [&](OrderStep &step) {
            // There is no SET clause, so only the status changes; rows whose COD_LOTE is 'G' or
            // whose SITUACAO is not 'ABERTA' do not match.
            step.changeStatus(rhp, StatusEmProducao, StatusAEsterilizar, {},
                              QStringLiteral("SITUACAO = 'ABERTA' AND COD_LOTE <> 'G'"));
        },
        m_user);
}

void RhpStatusMoves::returnFromSterilisation(int shipment, const QStringList &rhps, const QString &reportNumber)
{
    requireRows(rhps);
    OrderStep::run(
        m_db,
        [&](OrderStep &step) {
            for (const QString &rhp : distinct(rhps)) {
                // Both quarantine dates come from CURRENT_DATE, so a return entered on day D ends
                // quarantine on D + 14. :LAUDO is bound from reportNumber and :REMESSA from
                // shipment.
                step.changeStatus(rhp, StatusAEsterilizar, StatusEsterilizada,
                                  QStringLiteral("DATA_RETORNO_ESTERILIZACAO = CURRENT_DATE,"
                                                 " NUM_LAUDO_ESTERILIZACAO = :LAUDO,"
                                                 " DATA_INICIO_QUARENTENA = CURRENT_DATE,"
                                                 " DATA_FINAL_QUARENTENA = CURRENT_DATE + 14"),
                                  ShippedAndInvoiced + QStringLiteral(" AND COD_LOTE <> 'G'"),
                                  {{QStringLiteral("LAUDO"), reportNumber}, {QStringLiteral("REMESSA"), shipment}});
            }
        },
        m_user);
}

void RhpStatusMoves::sendToSterilityTest(int shipment, const QStringList &rhps, int laboratory)
{
    requireRows(rhps);
    OrderStep::run(
        m_db,
        [&](OrderStep &step) {
            // The laboratory is checked inside the same transaction, before any changeStatus, so
            // an unknown code throws and nothing is written.
            QSqlQuery customer = step.select(
                QStringLiteral("SELECT 1 FROM CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = :COD"),
                {{QStringLiteral("COD"), laboratory}});
            if (!customer.next())
                throw UserError(QStringLiteral("Cliente %1 não cadastrado: escolha a empresa responsável "
                                               "pelo teste de esterilidade.")
                                    .arg(laboratory));
            for (const QString &rhp : distinct(rhps)) {
                // Requires the return date that returnFromSterilisation set, and stores the
                // laboratory's code beside the dispatch date.
                step.changeStatus(rhp, StatusEsterilizada, StatusAguardandoLaudo,
                                  QStringLiteral("DATA_ENVIO_TESTE_ESTERILIDADE = CURRENT_DATE,"
                                                 " COD_EMP_RESP_TESTE_ESTERILIDADE = :LAB"),
                                  ShippedAndInvoiced + QStringLiteral(" AND DATA_RETORNO_ESTERILIZACAO IS NOT NULL"),
                                  {{QStringLiteral("LAB"), laboratory}, {QStringLiteral("REMESSA"), shipment}});
            }
        },
        m_user);
}

void RhpStatusMoves::enterTestReport(int shipment, const QStringList &rhps, const QString &reportNumber,
                                     bool approved)
{
    requireRows(rhps);
    OrderStep::run(
        m_db,
        [&](OrderStep &step) {
            for (const QString &rhp : distinct(rhps)) {
                // COALESCE turns a NULL report number or result into 'G', so NULL, empty and 'G'
                // all count as no report yet, and an RHP that already has its report does not
                // match. When approved is false the result written is "REPROVADO".
                step.changeStatus(
                    rhp, StatusAguardandoLaudo, StatusEncaixotamento,
                    QStringLiteral("DATA_RET_TESTE_ESTERILIDADE = CURRENT_DATE,"
                                   " NUM_LAUDO_TESTE_ESTERILIDADE = :LAUDO, SITUACAO_LAUDO = :RESULTADO"),
                    ShippedAndInvoiced
                        + QStringLiteral(" AND DATA_RETORNO_ESTERILIZACAO IS NOT NULL"
                                         " AND DATA_ENVIO_TESTE_ESTERILIDADE IS NOT NULL"
                                         " AND COD_EMP_RESP_TESTE_ESTERILIDADE > 0"
                                         " AND DATA_RET_TESTE_ESTERILIDADE IS NULL"
                                         " AND COALESCE(NUM_LAUDO_TESTE_ESTERILIDADE, 'G') IN ('', 'G')"
                                         " AND COALESCE(SITUACAO_LAUDO, 'G') IN ('', 'G')"),
                    {{QStringLiteral("LAUDO"), reportNumber},
                     {QStringLiteral("RESULTADO"), approved ? QStringLiteral("APROVADO") : QStringLiteral("REPROVADO")},
                     {QStringLiteral("REMESSA"), shipment}});
            }
        },
        m_user);
}

QString confirmedReportNumber(const QString &number, const QString &confirmation)
{
    // Both sides are trimmed before comparing, so "AB12 " and "AB12" match and "AB12" is returned.
    // An empty number fails even against an empty confirmation.
    const QString typed = number.trimmed();
    if (typed.isEmpty() || typed != confirmation.trimmed())
        throw UserError(QStringLiteral("Número do laudo não confere ou não informado"));
    return typed;
}

int typedCode(const QString &text, const QString &message)
{
    // At most nine digits keeps toInt inside int. "0" passes the pattern but fails the > 0 test,
    // while "-5", "1.5" and any ten-digit text fail the pattern.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const QString code = text.trimmed();
    if (!digits.match(code).hasMatch() || code.toInt() <= 0)
        throw UserError(message);
    return code.toInt();
}

} // namespace quorin::production
