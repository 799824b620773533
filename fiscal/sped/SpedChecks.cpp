/*
 * Stops the file run with a UserError before anything is written when an invoice's participant or
 * a stocked product lacks the line it needs. Both checks gather the declared codes as text sets
 * and look up each record in them. Participants are compared with the 0150 codes; stocked products
 * without packaging are compared with the bought list and the inventory.
 */
#include "fiscal/sped/SpedChecks.h"

#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"

#include <QSet>

namespace quorin::sped::checks {

namespace {

// Duplicates collapse, and codes compare as text whatever their column type.
QSet<QString> textsOf(const RowSet &rows, const QString &column)
{
    QSet<QString> texts;
    for (const RowSet::Row row : rows)
        texts.insert(field::text(row[column]));
    return texts;
}

// Only invoices whose situation is regular are checked, so cancelled ones, or ones with no
// situation, pass without a participant line. The first miss throws, so one invoice is named per
// run.
void participantsOf(const RowSet &invoices, const QSet<QString> &declared, const QString &message)
{
    for (const RowSet::Row invoice : invoices) {
        const QString participant = field::text(invoice[QStringLiteral("CODIGO")]);
        // The message shows the participant code from its fifth character on, with the invoice
        // number as an integer.
        if (field::text(invoice[QStringLiteral("COD_SIT")]) == codes::Regular
            && !declared.contains(participant))
            throw UserError(message.arg(participant.mid(4),
                                        field::integer(invoice[QStringLiteral("COD_NOTA_FISCAL")])));
    }
}

[[noreturn]] void missingPackaging(const RowSet::Row &product, const QDate &date)
{
    throw UserError(QStringLiteral("O produto %1 - %2, em estoque em %3, não tem embalagem "
                                   "cadastrada; cadastre a embalagem e gere o arquivo de novo.")
                        .arg(field::integer(product[QStringLiteral("COD_PRODUTO")]),
                             field::text(product[QStringLiteral("DES_PRODUTO")]), br::date(date)));
}

} // namespace

void participants(const SpedData &data)
{
    // Customers and suppliers share one set, so an invoice's code may match either list.
    const QSet<QString> declared =
        textsOf(data.reg150, QStringLiteral("CODIGO")) + textsOf(data.reg150F, QStringLiteral("CODIGO"));
    participantsOf(data.regC100, declared,
                   QStringLiteral("O cliente %1 da nota fiscal %2 não tem cidade ou bairro "
                                  "cadastrado; corrija o cadastro e gere o arquivo de novo."));
    participantsOf(data.regEntC100, declared,
                   QStringLiteral("O fornecedor %1 da nota de entrada %2 não tem cidade ou bairro "
                                  "cadastrado; corrija o cadastro e gere o arquivo de novo."));
}

void packagings(const SpedOptions &options, const SpedData &data,
                const RowSet &withoutPackagingAtEnd, const RowSet &withoutPackagingAtInventory)
{
    const QSet<QString> bought = textsOf(data.reg200, QStringLiteral("COD_PRODUTO"));
    for (const RowSet::Row product : withoutPackagingAtEnd) {
        // Only finished products that were not bought in the period are checked at the period's
        // end, because those are the products reg200K declares.
        if (field::text(product[QStringLiteral("TIPO_PROD")]) == QLatin1String("PA")
            && !bought.contains(field::text(product[QStringLiteral("COD_PRODUTO")])))
            missingPackaging(product, options.dtFinal);
    }
    // At the inventory date any product without packaging stops the run, and the first row is the
    // one named.
    if (options.blocoH && !withoutPackagingAtInventory.isEmpty())
        missingPackaging(withoutPackagingAtInventory.at(0), options.dtInventario);
}

} // namespace quorin::sped::checks
