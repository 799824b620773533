#pragma once

#include "platform/data/FieldType.h"

#include <QString>
#include <QVariant>

namespace quorin::consulta {

// What a lookup search adds to its base query for a typed value: a condition on the
// chosen column with the value bound as :FILTRO, never spliced into the text.
struct LookupCondition {
    QString sql;                              // "(DES_EMBALAGEM LIKE :FILTRO)"; empty: none
    data::FieldType type = data::FieldType::String; // how :FILTRO is bound
    QVariant value;

    bool isEmpty() const { return sql.isEmpty(); }
};

// By the column's type: text contains the typed text in capitals, whole and exact
// numbers equal it, a day equals it when the text reads as a date; any other type,
// a blank text or an unreadable date give no condition (all rows).
LookupCondition lookupCondition(const QString &fieldName, data::FieldType type, const QString &typed);

// The base query with the condition: the base becomes a derived table, so a WHERE,
// a join or a computed column of the base makes no difference.
QString lookupStatement(const QString &baseQuery, const LookupCondition &condition);

} // namespace quorin::consulta
