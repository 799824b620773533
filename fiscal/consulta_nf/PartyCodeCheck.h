#pragma once

#include "platform/data/SqlQuery.h"

#include <QString>
#include <optional>

namespace quorin::fiscal {

// The name of a customer or supplier of company 1 by its code. The code is bound as
// a whole number: a text with anything else in it is refused before anything runs
// (ConversionError), so typed text never becomes part of the statement.
class PartyCodeCheck
{
public:
    // table: "CLIENTE" or "FORNECEDOR"; keyColumn: "COD_CLIENTE" or "COD_FORNECEDOR".
    PartyCodeCheck(data::ConnectionSource connection, const QString &table, const QString &keyColumn);

    // The party's legal name; none when company 1 has no such code.
    std::optional<QString> nameOf(const QString &code);

private:
    data::SqlQuery m_query;
};

} // namespace quorin::fiscal
