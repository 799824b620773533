#include "fiscal/sped/SpedData.h"

namespace quorin::sped {

InvoiceRows::InvoiceRows(const RowSet &rows)
    : m_all(rows),
      m_empty(rows.columns()),
      m_byInvoice(rows.groupedBy(QStringLiteral("COD_NOTA_FISCAL")))
{
}

RowSet InvoiceRows::of(qint64 codNotaFiscal) const
{
    return m_byInvoice.value(codNotaFiscal, m_empty);
}

} // namespace quorin::sped
