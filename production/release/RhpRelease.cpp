/*
 * Releases an RHP for sale in one OrderStep transaction. It reads one releasable row of the RHP,
 * derives its figures, checks them and the chosen secondary lots, books each chosen lot in
 * ESTOQUE_LOTE, moves every row from status 5 to 6 and adds the lot to ESTOQUE_LOTE_VENDA.
 * Releasable is both the filter of that read and part of the status-change guard, so a row changed
 * in between makes the update match nothing. A throw at any point rolls back the lot bookings as
 * well.
 */
#include "production/release/RhpRelease.h"

#include "production/orders/ProductionOrder.h"
#include "production/release/ReleaseFigures.h"

using quorin::data::Decimal;

namespace quorin::production {

namespace {

// The release's listing condition, on the rows of the RHP.
const QString Releasable = QStringLiteral(
    "SITUACAO = 'ABERTA' AND SITUACAO_LAUDO = 'APROVADO'"
    " AND DATA_ENVIO_ESTERILIZACAO IS NOT NULL AND DATA_RETORNO_ESTERILIZACAO IS NOT NULL"
    " AND DATA_ENVIO_TESTE_ESTERILIDADE IS NOT NULL AND DATA_RET_TESTE_ESTERILIDADE IS NOT NULL"
    " AND COD_PEDIDO_ENV_ESTERILIZACAO > 0 AND COD_REMESSA_ESTERILIZACAO > 0"
    " AND COD_EMP_RESP_TESTE_ESTERILIDADE > 0 AND NUM_LAUDO_TESTE_ESTERILIDADE IS NOT NULL"
    " AND EXISTS (SELECT 1 FROM PEDIDO_CAB PC"
    "              WHERE PC.COD_EMP = 1 AND PC.COD_PEDIDO = ORDEM_PRODUCAO.COD_PEDIDO_ENV_ESTERILIZACAO"
    "                AND PC.SIT_FATURADO = 'S'"
    "                AND EXISTS (SELECT 1 FROM NOTA_CAB N"
    "                             WHERE N.COD_EMP = PC.COD_EMP AND N.COD_PEDIDO = PC.COD_PEDIDO))");

// %1 takes the RHP. The message is used both when no releasable row is read and when the status
// change matches no row.
const QString NotReleasable = QStringLiteral(
    "Nada foi gravado: a RHP %1 não está mais pronta para liberação (já liberada, laudo não aprovado "
    "ou alterada em outra estação). Busque a RHP novamente.");

// Parses the VARCHAR-cast NUMERIC exactly; unparseable text gives a default-constructed Decimal.
Decimal exact(const QVariant &text)
{
    return Decimal::parse(text.toString().trimmed()).value_or(Decimal());
}

// The values shared by the RHP's rows, read from one of them: the lot, product, dates and cost
// written to the sale stock, and the figures.
struct Candidate {
    QString lot;
    int product = 0;
    QVariant manufacture;
    QVariant expiry;
    Decimal cost;
    ReleaseFigures figures;
};

Candidate readCandidate(OrderStep &step, const QString &rhp)
{
    // FIRST 1 ordered by COD_PROD_MATPRI picks one fixed row among the RHP's rows. STATUS = 5 is
    // StatusEncaixotamento. The loss subqueries sum over the whole RHP, not over the row.
    QSqlQuery row = step.select(
        QStringLiteral(
            "SELECT FIRST 1 COD_LOTE, COD_PROD_ACAB, DATA_FABRICACAO, DATA_VENCIMENTO,"
            "       CAST(COALESCE(CUSTO_MONTAGEM, 0) AS VARCHAR(40)), CAST(QTD_PRODUCAO AS VARCHAR(40)),"
            "       CAST((SELECT COALESCE(SUM(X.QTD_PERDA), 0) FROM PERDA_PRODUCAO X"
            "              WHERE X.COD_RHP = ORDEM_PRODUCAO.COD_RHP AND X.TIPO_OPERACAO = 'D') AS VARCHAR(40)),"
            "       CAST((SELECT COALESCE(SUM(X.QTD_PERDA), 0) FROM PERDA_PRODUCAO X"
            "              WHERE X.COD_RHP = ORDEM_PRODUCAO.COD_RHP AND X.TIPO_OPERACAO = 'S') AS VARCHAR(40))"
            "  FROM ORDEM_PRODUCAO WHERE COD_RHP = :COD_RHP AND STATUS = 5 AND ")
            + Releasable + QStringLiteral(" ORDER BY COD_PROD_MATPRI"),
        {{QStringLiteral("COD_RHP"), rhp}});
    // No row means the RHP is not in status 5 or fails Releasable; nothing has been written yet.
    if (!row.next())
        throw StaleStepError(NotReleasable.arg(rhp));
    Candidate c;
    c.lot = row.value(0).toString();
    c.product = row.value(1).toInt();
    c.manufacture = row.value(2);
    c.expiry = row.value(3);
    c.cost = exact(row.value(4));
    // Columns 5 to 7 are produced, removed ("D") and added ("S"), in the order ReleaseFigures::of
    // expects.
    c.figures = ReleaseFigures::of(exact(row.value(5)), exact(row.value(6)), exact(row.value(7)));
    return c;
}

} // namespace

void validateSecondaryLots(const QVector<SecondaryLot> &lots, qint64 toBook)
{
    // Compares each chosen lot only with the chosen lot before it, so a repeated material is
    // caught when the lots come grouped by material.
    int previousMaterial = 0;
    for (const SecondaryLot &lot : lots) {
        if (!lot.chosen)
            continue;
        if (lot.material == previousMaterial)
            throw UserError(QStringLiteral("Não é permitido o mesmo item com lotes diferentes.\n"
                                           "Selecione somente um lote referente a um código de matéria prima"));
        // Every chosen lot is checked against the same toBook, the net box count for the whole
        // RHP.
        if (Decimal::fromInteger(toBook) > lot.available)
            throw UserError(QStringLiteral("A Matéria Prima: %1-%2\nNão possui estoque suficiente para atender "
                                           "esta produção")
                                .arg(lot.material)
                                .arg(lot.description));
        previousMaterial = lot.material;
    }
}

void validateRelease(const QString &rhp, const ReleaseFigures &figures, const QVector<SecondaryLot> &lots)
{
    // Checked first, so a negative final quantity is reported before any lot problem.
    if (figures.finalQuantity.isNegative())
        throw UserError(QStringLiteral("A quantidade final da RHP %1 é %2, menor que zero: a RHP não pode ser "
                                       "liberada para venda.\nCorrija as perdas lançadas na RHP.")
                            .arg(rhp, quantityText(figures.finalQuantity)));
    validateSecondaryLots(lots, figures.toBook);
}

// Takes the user code once, at construction, not at each release.
RhpRelease::RhpRelease(QSqlDatabase db)
    : RhpRelease(std::move(db), OrderStep::currentUserCode())
{
}

RhpRelease::RhpRelease(QSqlDatabase db, int userCode)
    : m_db(std::move(db)), m_user(userCode)
{
}

void RhpRelease::release(const QString &rhp, const QVector<SecondaryLot> &lots)
{
    OrderStep::run(
        m_db,
        [&](OrderStep &step) {
            // Read inside the transaction, so the figures and checks use the same state that the
            // later writes are guarded against.
            const Candidate c = readCandidate(step, rhp);
            validateRelease(rhp, c.figures, lots);
            for (const SecondaryLot &lot : lots) {
                if (!lot.chosen)
                    continue;
                // Each chosen lot gets the same c.figures.toBook. The WHERE repeats the stock
                // check, so a lot that has run short since the check throws and undoes the whole
                // release.
                step.guardedUpdate(
                    QStringLiteral("UPDATE ESTOQUE_LOTE SET QTD_UTILIZADA = COALESCE(QTD_UTILIZADA, 0) + :BAIXAR,"
                                   " NUM_LOTE_UTILIZACAO = :COD_RHP"
                                   " WHERE COD_PRODUTO = :MP AND COD_FORNECEDOR = :FORN AND NUM_LOTE = :LOTE"
                                   " AND QTD - COALESCE(QTD_UTILIZADA, 0) >= :BAIXAR"),
                    {{QStringLiteral("BAIXAR"), c.figures.toBook},
                     {QStringLiteral("COD_RHP"), rhp},
                     {QStringLiteral("MP"), lot.material},
                     {QStringLiteral("FORN"), lot.supplier},
                     {QStringLiteral("LOTE"), lot.lot}},
                    QStringLiteral("Nada foi gravado: o lote %1 da matéria prima %2 não tem mais estoque "
                                   "suficiente. Busque a RHP novamente.")
                        .arg(lot.lot)
                        .arg(lot.material));
            }
            // Adds COD_LOTE to the guard, so the rows must still carry the lot that was read.
            // DATA_LIBERACAO_VENDA takes the database's CURRENT_DATE, not the step's clock.
            step.changeStatus(rhp, StatusEncaixotamento, StatusFinalizada,
                              QStringLiteral("SITUACAO = 'FINALIZADA', DATA_LIBERACAO_VENDA = CURRENT_DATE,"
                                             " COD_USU_LIB_VENDA = :USUARIO"),
                              QStringLiteral("COD_LOTE = :LOTE AND ") + Releasable,
                              {{QStringLiteral("USUARIO"), step.userCode()}, {QStringLiteral("LOTE"), c.lot}},
                              NotReleasable.arg(rhp));
            // guardedUpdate on an INSERT throws if no row was inserted. QTD_EST gets whole boxes
            // only; the loose units are not stocked here.
            step.guardedUpdate(
                QStringLiteral("INSERT INTO ESTOQUE_LOTE_VENDA (COD_LOTE, COD_PRODUTO, DATA_PRODUCAO,"
                               " DATA_VENCIMENTO, QTD_EST, CUE_PRODUCAO)"
                               " VALUES (:LOTE, :PRODUTO, :FABRICACAO, :VENCIMENTO, :CAIXAS, :CUSTO)"),
                {{QStringLiteral("LOTE"), c.lot},
                 {QStringLiteral("PRODUTO"), c.product},
                 {QStringLiteral("FABRICACAO"), c.manufacture},
                 {QStringLiteral("VENCIMENTO"), c.expiry},
                 {QStringLiteral("CAIXAS"), c.figures.boxes},
                 {QStringLiteral("CUSTO"), QVariant::fromValue(c.cost)}});
        },
        m_user);
}

} // namespace quorin::production
