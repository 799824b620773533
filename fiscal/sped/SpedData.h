#pragma once

#include "fiscal/sped/SpedRowSet.h"

#include <QDate>
#include <QHash>

namespace quorin::sped {

// What the user chose for one file.
struct SpedOptions {
    QDate dtInicial;
    QDate dtFinal;
    QDate dtInventario;
    bool blocoH = false; // fill the inventory block
};

// Rows of one register that belong to single invoices, found by the invoice's key:
// numbers repeat between companies, series and suppliers.
class InvoiceRows
{
public:
    InvoiceRows() = default;
    // rows: every invoice's rows, each carrying its invoice's key columns.
    InvoiceRows(const RowSet &rows, const QStringList &key);

    // The rows of the invoice (a row with the same key columns) in the order the
    // query gave them; empty when it has none.
    RowSet of(const RowSet::Row &invoice) const;
    // Every invoice's rows.
    const RowSet &all() const { return m_all; }

private:
    QStringList m_key;
    RowSet m_all;
    RowSet m_empty;
    QHash<QString, RowSet> m_byInvoice;
};

// The rows every register of the file is written from, named after the registers.
struct SpedData {
    RowSet reg150;      // customers
    RowSet reg150F;     // suppliers
    RowSet reg190;      // units
    RowSet reg200;      // items bought
    RowSet reg200K;     // finished products in stock, not bought
    RowSet reg200Named; // items the item and stock lines name that neither list declares
    RowSet reg400;      // natures of operation
    RowSet regC100;     // outgoing invoices
    RowSet regEntC100;  // incoming invoices
    InvoiceRows regC190;    // outgoing analytical totals
    InvoiceRows regEntC170; // incoming items
    InvoiceRows regEntC190; // incoming analytical totals
    RowSet regH010;     // inventory items (only with the inventory)
    RowSet regK200;     // stock at the period's end
};

} // namespace quorin::sped
