#pragma once

#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

namespace quorin::fiscal {

// An outgoing invoice as the cancellation window listed it: the values its writes
// expect to find unchanged.
struct ListedInvoice {
    int company = 0;
    int invoice = 0;
    QString series;
    QVariant nfeSituation; // SITUACAO_NFE as read (null stays null)
    int order = 0;

    // One row per product and packaging; its quantity is the order item's.
    struct Item {
        QString productPackaging; // COD_PROD_EMB
        int product = 0;
        quorin::data::Decimal quantity;
    };
    QVector<Item> items;

    // The open receivables listed.
    struct Receivable {
        int document = 0;
        int parcel = 0;
        int client = 0;
    };
    QVector<Receivable> receivables;
};

// Cancels an outgoing invoice in one transaction: flags its header and its order,
// returns each listed item's quantity to stock (PRC_SOMA_ESTOQUE) and flags its items,
// then flags its open receivables. A write that does not change the row it names (the
// row was changed or paid behind the window) or any database error rolls the whole
// cancellation back and throws UserError saying so.
class InvoiceCancellation
{
public:
    explicit InvoiceCancellation(QSqlDatabase database);

    void run(const ListedInvoice &invoice);

private:
    void cancel(const ListedInvoice &invoice);

    QSqlDatabase m_database;
};

} // namespace quorin::fiscal
