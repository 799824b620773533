/*
 * Finds a party's legal name by code, using one statement per check with its table and key column
 * filled in. Each lookup binds the code, takes the name from the first row if there is one, and
 * finishes the query before returning.
 */
#include "fiscal/consulta_nf/PartyCodeCheck.h"

#include <QSqlQuery>

namespace quorin::fiscal {

PartyCodeCheck::PartyCodeCheck(data::ConnectionSource connection, const QString &table, const QString &keyColumn)
    : m_query(std::move(connection),
              QStringLiteral("SELECT NOM_RAZAO_SOCIAL FROM %1 WHERE COD_EMP = 1 AND %2 = :CODIGO").arg(table, keyColumn))
{
    m_query.paramByName(QStringLiteral("CODIGO")).setDataType(data::FieldType::Integer);
}

std::optional<QString> PartyCodeCheck::nameOf(const QString &code)
{
    m_query.paramByName(QStringLiteral("CODIGO")).setAsString(code);
    QSqlQuery &rows = m_query.execute();
    std::optional<QString> name;
    if (rows.next())
        name = rows.value(0).toString();
    m_query.finish();
    return name;
}

} // namespace quorin::fiscal
