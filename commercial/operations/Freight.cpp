/*
 * Reads and writes amounts as exact decimals in the shown format, computes an invoice's freight,
 * and reads invoices and stores freights through FreightBook. readShownAmount and showAmount are
 * the two directions of the "1.234,56" format, with a comma for decimals and dots between groups.
 * computeFreight keeps 6 places until the final rounding. FreightBook::invoice finds an invoice
 * with its customer, and enter checks the dates and inserts one CONTROLE_FRETE row, turning a
 * primary key clash into the user's message.
 */
#include "commercial/operations/Freight.h"

#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/UpdateResolver.h"

#include <QRegularExpression>

namespace quorin::commercial {

using quorin::data::SimpleDataSet;
using quorin::data::SqlQuery;

const char *const CollectionBeforeIssue = "Data da coleta não pode ser menor que emissão da NF";
const char *const FreightAlreadyEntered =
    "O frete da nota fiscal %1, série %2, pela transportadora %3 já está cadastrado: nada foi gravado.";

std::optional<Decimal> readShownAmount(const QString &text)
{
    // Digits must be either grouped correctly (1 to 3 digits, then groups of exactly 3, as in
    // "1.234,56") or not grouped at all ("1234,5"); "12.34" matches neither and gives nullopt.
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(,\\d*)?$"));
    const QString t = text.trimmed();
    if (!grouped.match(t).hasMatch() && !plain.match(t).hasMatch())
        return std::nullopt;
    QString number = t;
    // The dots are dropped and the comma becomes the decimal point, so "1.234,56" becomes
    // "1234.56", and "400," becomes "400" once its trailing point is chopped.
    number.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return Decimal::parse(number);
}

QString plainAmount(const Decimal &value)
{
    return quorin::data::convert::toText(QVariant::fromValue(value));
}

QString showAmount(const Decimal &value)
{
    // Rounding to 2 places first makes units() count hundredths: -1234567.891 becomes -1234567.89,
    // whose whole digits "1234567" are grouped to "1.234.567", giving "-1.234.567,89".
    const Decimal rounded = value.rescaled(2);
    QString digits = QString::number(qAbs(rounded.units() / 100));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3")
        .arg(rounded.isNegative() ? QStringLiteral("-") : QString(), digits)
        .arg(qAbs(rounded.units() % 100), 2, 10, QLatin1Char('0'));
}

FreightValue computeFreight(const FreightOperands &o)
{
    // V x S / 100 is exact at 6 places; the minimum is weighed against the exact value.
    const Decimal exact = o.perKilo * o.weight + (o.value * o.insurance).divided(Decimal::fromInteger(100), 6);
    // With K 0.5, W 100, V 2000 and S 0.3, the exact value is 50 + 6 = 56: a minimum of 60 gives
    // 60.00 with minimumApplied set, and a minimum of 50 gives 56.00; a minimum equal to the exact
    // value is not flagged.
    if (o.minimum > exact)
        return {o.minimum.rescaled(2), true};
    return {exact.rescaled(2), false};
}

std::optional<FreightInvoice> FreightBook::invoice(int company, int number, const QString &series) const
{
    const QSqlDatabase db = m_database;
    SimpleDataSet rows([db] { return db; },
                       QStringLiteral("SELECT N.COD_CLIENTE, C.NOM_RAZAO_SOCIAL, N.VLR_TOT_NOTA, N.VLR_TOT_PESO,"
                                      " N.DAT_EMISSAO FROM NOTA_CAB N"
                                      " JOIN CLIENTE C ON C.COD_EMP = N.COD_EMP AND C.COD_CLIENTE = N.COD_CLIENTE"
                                      " WHERE N.COD_EMP = :EMP AND N.COD_NOTA_FISCAL = :NF AND N.COD_SERIE = :SERIE"
                                      " AND N.STA_DEV_CANCEL <> 'S'"));
    rows.paramByName(QStringLiteral("EMP")).setAsInteger(company);
    rows.paramByName(QStringLiteral("NF")).setAsInteger(number);
    rows.paramByName(QStringLiteral("SERIE")).setAsString(series);
    rows.open();
    // Only the first row is read.
    if (rows.isEmpty())
        return std::nullopt;
    FreightInvoice invoice;
    invoice.customer = rows.fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger();
    invoice.customerName = rows.fieldByName(QStringLiteral("NOM_RAZAO_SOCIAL"))->asString();
    invoice.value = rows.fieldByName(QStringLiteral("VLR_TOT_NOTA"))->asDecimal();
    invoice.weight = rows.fieldByName(QStringLiteral("VLR_TOT_PESO"))->asDecimal();
    invoice.issued = rows.fieldByName(QStringLiteral("DAT_EMISSAO"))->asDate();
    return invoice;
}

void FreightBook::enter(const FreightEntry &e) const
{
    // The date check comes before any database work; a collection on the issue day passes.
    if (e.collected < e.issued)
        throw UserError(QString::fromUtf8(CollectionBeforeIssue));
    const QSqlDatabase db = m_database;
    SqlQuery insert([db] { return db; },
                    QStringLiteral("INSERT INTO CONTROLE_FRETE (COD_EMP, NUM_NOTA, COD_FORNECEDOR, COD_SERIE,"
                                   " DATA_EMISSAO, DATA_COLETA, VLR_NOTA, PESO_NOTA, VLR_FRETE, NOME_COLETADOR,"
                                   " PLACA_VEICULO, OBSERVACAO) VALUES (:EMP, :NF, :FORN, :SERIE, :EMISSAO,"
                                   " :COLETA, :VLR_NOTA, :PESO, :FRETE, :COLETADOR, :PLACA, :OBS)"));
    auto &p = insert.params();
    p.paramByName(QStringLiteral("EMP")).setAsInteger(e.company);
    p.paramByName(QStringLiteral("NF")).setAsInteger(e.invoice);
    p.paramByName(QStringLiteral("FORN")).setAsInteger(e.carrier);
    p.paramByName(QStringLiteral("SERIE")).setAsString(e.series);
    p.paramByName(QStringLiteral("EMISSAO")).setAsDate(e.issued);
    p.paramByName(QStringLiteral("COLETA")).setAsDate(e.collected);
    p.paramByName(QStringLiteral("VLR_NOTA")).setAsDecimal(e.invoiceValue);
    p.paramByName(QStringLiteral("PESO")).setAsDecimal(e.weight);
    // The freight is stored at 2 places, and the texts are upper-cased here, so callers may pass
    // them as typed.
    p.paramByName(QStringLiteral("FRETE")).setAsDecimal(e.freight.rescaled(2));
    p.paramByName(QStringLiteral("COLETADOR")).setAsString(e.collector.toUpper());
    p.paramByName(QStringLiteral("PLACA")).setAsString(e.plate.toUpper());
    p.paramByName(QStringLiteral("OBS")).setAsString(e.note.toUpper());
    int written = 0;
    try {
        written = insert.execSQL();
    } catch (const quorin::data::DatabaseError &error) {
        // Only a clash on PK_CONTROLE_FRETE becomes the message with invoice, series and carrier;
        // any other database error passes on unchanged.
        if (error.violatedKey() == QLatin1String("PK_CONTROLE_FRETE"))
            throw UserError(QString::fromUtf8(FreightAlreadyEntered).arg(e.invoice).arg(e.series).arg(e.carrier));
        throw;
    }
    // An insert that reports other than one row is refused with recordChangedText.
    if (written != 1)
        throw UserError(quorin::data::recordChangedText());
}

} // namespace quorin::commercial
