/*
 * Cancels a listed outgoing invoice with a fixed series of conditional UPDATEs and a stock
 * procedure, all in one transaction on the given connection. run opens the transaction, lets
 * cancel do the writes and commits; an exception from either step rolls back and comes out as one
 * UserError carrying the cause. cancel writes the header, then the order, then each item with its
 * stock return, then each receivable, and checks every write's row count, so a row altered since
 * the window listed it aborts everything.
 */
#include "fiscal/InvoiceCancellation.h"

#include "platform/core/AbortError.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ErrorGuard.h"

namespace quorin::fiscal {

namespace {

using data::FieldType;
using data::SqlQuery;

// Each write repeats the condition under which the window listed the row.
const char *const kHeader =
    "UPDATE NOTA_CAB SET STA_DEV_CANCEL = 'S'"
    " WHERE COD_EMP = :EMP AND COD_NOTA_FISCAL = :NF AND COD_SERIE = :SERIE"
    " AND STA_DEV_CANCEL <> 'S' AND SITUACAO_NFE IS NOT DISTINCT FROM :SITUACAO";
// Carries no state condition, so it only proves the order row still exists.
const char *const kOrder =
    "UPDATE PEDIDO_CAB SET STA_CANCELADO = 'S' WHERE COD_EMP = :EMP AND COD_PEDIDO = :PEDIDO";
// Every item of that product and packaging in the invoice.
const char *const kItems =
    "UPDATE NOTA_ITENS SET STA_DEV_CANCEL = 'S'"
    " WHERE COD_EMP = :EMP AND COD_NOTA_FISCAL = :NF AND COD_SERIE = :SERIE"
    " AND COD_PROD_EMB = :PROD_EMB AND STA_DEV_CANCEL <> 'S'";
// Only unpaid, uncancelled parcels match: a parcel paid after the listing changes no row and
// aborts the cancellation.
const char *const kReceivable =
    "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S'"
    " WHERE COD_EMP = :EMP AND COD_DOC = :DOC AND COD_PARC = :PARC AND COD_CLIENTE = :CLIENTE"
    " AND DAT_PGTO_TOTAL IS NULL AND STA_CANCELADO <> 'S'";

// A row the window listed was changed by another station meanwhile: listed again, the
// invoice shows what is left to cancel.
UserError changedMeanwhile(const QString &what)
{
    // The message tells the user to search again and repeat, since the listed values are stale.
    return UserError(what + QStringLiteral("\nPesquise a nota fiscal novamente e repita o cancelamento."));
}

} // namespace

InvoiceCancellation::InvoiceCancellation(QSqlDatabase database)
    : m_database(std::move(database))
{
}

void InvoiceCancellation::run(const ListedInvoice &invoice)
{
    // Thrown as it is: no transaction is open yet, so there is nothing to roll back.
    if (!m_database.transaction())
        throw data::DatabaseError::from(m_database.lastError());
    try {
        cancel(invoice);
        if (!m_database.commit())
            throw data::DatabaseError::from(m_database.lastError());
    } catch (const std::exception &e) {
        // Rolls back before the message is built; the rollback's own result is not checked.
        m_database.rollback();
        throw UserError(QStringLiteral("Nota Fiscal não cancelada; nada foi alterado.\n%1").arg(errorText(e)));
    }
}

void InvoiceCancellation::cancel(const ListedInvoice &invoice)
{
    // Every statement gets a copy of the same connection handle, so all of them run inside the
    // transaction run opened.
    const data::ConnectionSource connection = [db = m_database] { return db; };
    const auto expectOne = [](SqlQuery &statement, const QString &refusal) {
        // Exactly one row: zero means the row was changed meanwhile, and more than one is refused
        // too.
        if (statement.execSQL() != 1)
            throw changedMeanwhile(refusal);
    };

    SqlQuery header(connection, QString::fromLatin1(kHeader));
    header.paramByName(QStringLiteral("EMP")).setAsInteger(invoice.company);
    header.paramByName(QStringLiteral("NF")).setAsInteger(invoice.invoice);
    header.paramByName(QStringLiteral("SERIE")).setAsString(invoice.series);
    header.paramByName(QStringLiteral("SITUACAO")).setValue(invoice.nfeSituation);
    // Typed after the value, so a null situation read from the row still binds as a string for IS
    // NOT DISTINCT FROM.
    header.paramByName(QStringLiteral("SITUACAO")).setDataType(FieldType::String);
    expectOne(header, QStringLiteral("A nota fiscal %1 foi alterada ou cancelada por outro usuário.")
                          .arg(invoice.invoice));

    SqlQuery order(connection, QString::fromLatin1(kOrder));
    order.paramByName(QStringLiteral("EMP")).setAsInteger(invoice.company);
    order.paramByName(QStringLiteral("PEDIDO")).setAsInteger(invoice.order);
    expectOne(order, QStringLiteral("O pedido %1 não foi encontrado.").arg(invoice.order));

    // Prepared once and reused for every item with its parameters set again.
    data::StoredProc stock(connection, QStringLiteral("PRC_SOMA_ESTOQUE"),
                           {{QStringLiteral("COD_EMP"), FieldType::Integer},
                            {QStringLiteral("COD_PRODUTO"), FieldType::Integer},
                            {QStringLiteral("QTD_ESTOQUE"), FieldType::Decimal}});
    SqlQuery items(connection, QString::fromLatin1(kItems));
    // An item's stock is returned before its rows are flagged; if the flag write then fails, the
    // transaction rollback undoes the stock change.
    for (const ListedInvoice::Item &item : invoice.items) {
        stock.paramByName(QStringLiteral("COD_EMP")).setAsInteger(invoice.company);
        stock.paramByName(QStringLiteral("COD_PRODUTO")).setAsInteger(item.product);
        stock.paramByName(QStringLiteral("QTD_ESTOQUE")).setAsDecimal(item.quantity);
        stock.execProc();
        items.paramByName(QStringLiteral("EMP")).setAsInteger(invoice.company);
        items.paramByName(QStringLiteral("NF")).setAsInteger(invoice.invoice);
        items.paramByName(QStringLiteral("SERIE")).setAsString(invoice.series);
        items.paramByName(QStringLiteral("PROD_EMB")).setAsString(item.productPackaging);
        // At least one, not exactly one: kItems matches every row of that product and packaging,
        // so a packaging split over two item rows changes 2.
        if (items.execSQL() < 1)
            throw changedMeanwhile(QStringLiteral("O item %1 da nota fiscal foi alterado por outro usuário.")
                                       .arg(item.productPackaging));
    }

    SqlQuery receivable(connection, QString::fromLatin1(kReceivable));
    // An invoice without listed receivables skips this step.
    for (const ListedInvoice::Receivable &title : invoice.receivables) {
        receivable.paramByName(QStringLiteral("EMP")).setAsInteger(invoice.company);
        receivable.paramByName(QStringLiteral("DOC")).setAsInteger(title.document);
        receivable.paramByName(QStringLiteral("PARC")).setAsInteger(title.parcel);
        receivable.paramByName(QStringLiteral("CLIENTE")).setAsInteger(title.client);
        expectOne(receivable, QStringLiteral("O título %1/%2 foi pago ou alterado por outro usuário.")
                                  .arg(title.document)
                                  .arg(title.parcel));
    }
}

} // namespace quorin::fiscal
