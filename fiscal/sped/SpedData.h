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

// Rows of one register that belong to single invoices, found by invoice number.
class InvoiceRows
{
public:
    InvoiceRows() = default;
    // rows: every invoice's rows, with the number in COD_NOTA_FISCAL.
    explicit InvoiceRows(const RowSet &rows);

    // The invoice's rows in the order the query gave them; empty when it has none.
    RowSet of(qint64 codNotaFiscal) const;
    // Every invoice's rows.
    const RowSet &all() const { return m_all; }

private:
    RowSet m_all;
    RowSet m_empty;
    QHash<qint64, RowSet> m_byInvoice;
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
    RowSet regH005;     // inventory total (only with the inventory)
    RowSet regK200;     // stock at the period's end
};

} // namespace quorin::sped
