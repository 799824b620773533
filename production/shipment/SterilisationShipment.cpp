/*
 * Saves a sterilisation shipment and supplies its text helpers. save() checks the request, then
 * within one OrderStep::run confirms the steriliser and carrier are registered. It inserts the
 * commercial order header and its single item, then stamps each listed RHP with the shipment and
 * order. shipmentObservation builds the order's observation from the lots, and typedAmount turns
 * Brazilian-form amount text into a Decimal.
 */
#include "production/shipment/SterilisationShipment.h"

#include "production/orders/ProductionOrder.h"

#include <QRegularExpression>

using quorin::data::Decimal;

namespace quorin::production {

namespace {
// This is the longest observation text written to PEDIDO_CAB.OBSERVACAO.
constexpr int ObservationLength = 600;

// The query must bind :COD. No row means the code is not registered, and the message gets the code
// in its %1.
void requireRegistered(OrderStep &step, const QString &sql, int code, const QString &message)
{
    QSqlQuery found = step.select(sql, {{QStringLiteral("COD"), code}});
    if (!found.next())
        throw UserError(message.arg(code));
}
} // namespace

SterilisationShipment::SterilisationShipment(QSqlDatabase db)
    : m_db(std::move(db))
{
}

void SterilisationShipment::save(const ShipmentRequest &r)
{
    // save enforces these rules itself, whatever the caller checked. They run before any database
    // work, so a rejected request touches nothing.
    if (r.lots.isEmpty())
        throw UserError(QStringLiteral("Não existe Ordem de Produção em aberto!"));
    if (r.boxes < 1)
        throw UserError(QStringLiteral("Quantidade não pode ser menor que 1 !"));
    // The unit value must be at least 1. For example, 0,99 per box is refused here.
    if (r.unitValue < Decimal::fromInteger(1))
        throw UserError(QStringLiteral("Valor não pode ser menor que 1 !"));

    OrderStep::run(m_db, [&](OrderStep &step) {
        requireRegistered(step, QStringLiteral("SELECT 1 FROM CLIENTE WHERE COD_EMP = 1 AND COD_CLIENTE = :COD"),
                          r.steriliser,
                          QStringLiteral("Cliente %1 não cadastrado: escolha a empresa responsável pela esterilização."));
        // Only suppliers flagged TRANSPORTADORA = 'S' count as carriers. A supplier without the
        // flag is reported as an unregistered carrier.
        requireRegistered(step,
                          QStringLiteral("SELECT 1 FROM FORNECEDOR WHERE COD_EMP = 1 AND COD_FORNECEDOR = :COD"
                                         " AND TRANSPORTADORA = 'S'"),
                          r.carrier, QStringLiteral("Transportadora %1 não cadastrada: escolha a transportadora."));

        // The total is boxes times unit value, kept at two decimals. For example, 4 boxes at 12,50
        // give 50,00.
        const Decimal total = (Decimal::fromInteger(r.boxes) * r.unitValue).rescaled(2);
        // The header carries r.order, and the item and every stamped RHP reuse that number. The
        // box count becomes TOT_VOLUME, and the observation lists the lots.
        step.guardedUpdate(
            QStringLiteral(
                "INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CLIENTE, COD_VENDEDOR, COD_COND_PGTO,"
                " DAT_CADASTRO, SIT_FATURADO, COD_CARGA, STA_CANCELADO, BLQ_CREDITO, BLQ_ESTOQUE,"
                " VLR_TOTAL_BRUTO, VLR_TOTAL_DESC, COD_TIP_DOC, COD_TIP_VENDA, TOT_PESO, TOT_VOLUME, COD_PLACA,"
                " COD_TRANSPORTADORA, OBSERVACAO, VLR_DESCONTO_COMERCIAL, FRETE, COD_TAB_PRECO)"
                " VALUES (1, :PEDIDO, :CLIENTE, 1, 999, :HOJE, 'N', 0, 'N', 'N', 'N', :TOTAL, 0, 5, 99, 1,"
                " :CAIXAS, '', :TRANSP, :OBS, 0, 0, 1)"),
            {{QStringLiteral("PEDIDO"), r.order},
             {QStringLiteral("CLIENTE"), r.steriliser},
             {QStringLiteral("HOJE"), step.now().date()},
             {QStringLiteral("TOTAL"), QVariant::fromValue(total)},
             {QStringLiteral("CAIXAS"), r.boxes},
             {QStringLiteral("TRANSP"), r.carrier},
             {QStringLiteral("OBS"), shipmentObservation(r.shipment, r.lots)}});
        // A single item carries the whole shipment. The box count fills both QTD_PEDIDO and
        // QTD_VENDA, and the unit value is the table price.
        step.guardedUpdate(
            QStringLiteral(
                "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, DAT_PEDIDO, COD_CARGA, QTD_PEDIDO,"
                " QTD_VENDA, VLR_PRC_TABELA, PER_DESC, PER_DESC_TABELA, VLR_PESO_TOTAL, VLR_DESCONTO_COMERCIAL,"
                " VLR_CUSTO_EMB, DES_EMBALAGEM, COD_PROD_EMB, COD_EMBALAGEM)"
                " VALUES (1, :PEDIDO, 999999, :HOJE, 0, :CAIXAS, :CAIXAS, :VALOR, 0, 0, 0, 0, 0, 'CX-0001-CX',"
                " '9999990', 0)"),
            {{QStringLiteral("PEDIDO"), r.order},
             {QStringLiteral("HOJE"), step.now().date()},
             {QStringLiteral("CAIXAS"), r.boxes},
             {QStringLiteral("VALOR"), QVariant::fromValue(r.unitValue)}});

        // These updates run after both inserts, inside the same step. The WHERE clause matches
        // only RHPs with status 2 that are open, not yet sent, have no shipment and a lot other
        // than 'G'. An RHP that no longer qualifies matches nothing, and its message names it.
        for (const ShippedLot &lot : r.lots) {
            step.guardedUpdate(
                QStringLiteral("UPDATE ORDEM_PRODUCAO SET COD_REMESSA_ESTERILIZACAO = :REMESSA,"
                               " DATA_ENVIO_ESTERILIZACAO = CURRENT_DATE, COD_PEDIDO_ENV_ESTERILIZACAO = :PEDIDO"
                               " WHERE COD_RHP = :COD_RHP AND STATUS = 2 AND SITUACAO = 'ABERTA'"
                               " AND DATA_ENVIO_ESTERILIZACAO IS NULL AND COALESCE(COD_REMESSA_ESTERILIZACAO, 0) = 0"
                               " AND COD_LOTE <> 'G'"),
                {{QStringLiteral("REMESSA"), r.shipment},
                 {QStringLiteral("PEDIDO"), r.order},
                 {QStringLiteral("COD_RHP"), lot.rhp}},
                QStringLiteral("Nada foi gravado: a RHP %1 já foi enviada em outra remessa ou não está mais "
                               "liberada para esterilização. Comece uma nova remessa.")
                    .arg(lot.rhp));
        }
    });
}

// Each lot is followed by " / ", including the last. For example, shipment 7 with lots A1 and B2
// gives "Número Remessa: 7 Lotes da Remessa: A1 / B2 / ".
QString shipmentObservation(int shipment, const QVector<ShippedLot> &lots)
{
    QString text = QStringLiteral("Número Remessa: %1 Lotes da Remessa: ").arg(shipment);
    for (const ShippedLot &lot : lots)
        text += lot.lot + QStringLiteral(" / ");
    // left() cuts a longer text at 600 characters, which may fall in the middle of a lot.
    return text.left(ObservationLength);
}

Decimal typedAmount(const QString &text, const QString &message)
{
    // The pattern takes either plain digits, or 1 to 3 digits followed by groups of exactly three
    // after dots. Either form may be followed by a comma and 1 to 6 decimals. "1.50", "1500.000"
    // and signs are refused.
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d{1,6})?$"));
    const QString typed = text.trimmed();
    if (!amount.match(typed).hasMatch())
        throw UserError(message);
    QString plain = typed;
    // The dots are removed and the comma becomes a point. For example, "1.500,25" becomes
    // "1500,25" and then "1500.25" before parsing.
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Decimal> value = Decimal::parse(plain);
    // Text that matched the pattern but that Decimal::parse still refuses gets the same message.
    if (!value)
        throw UserError(message);
    return *value;
}

} // namespace quorin::production
