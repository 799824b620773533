/*
 * Groups a register's rows by invoice key once, so each lookup is a single hash access. An unknown
 * invoice gets m_empty, which has the same columns.
 */
#include "fiscal/sped/SpedData.h"

namespace quorin::sped {

InvoiceRows::InvoiceRows(const RowSet &rows, const QStringList &key)
    : m_key(key),
      m_all(rows),
      m_empty(rows.columns()),
      m_byInvoice(rows.groupedBy(key))
{
}

RowSet InvoiceRows::of(const RowSet::Row &invoice) const
{
    return m_byInvoice.value(invoice.key(m_key), m_empty);
}

} // namespace quorin::sped
