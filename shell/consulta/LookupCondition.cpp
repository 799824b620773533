/*
 * Turns a typed search value into a condition on one column and wraps the base query with it.
 * lookupCondition picks the comparison from the column's type, and lookupStatement places it over
 * the base query.
 */
#include "shell/consulta/LookupCondition.h"

#include "platform/data/Conversion.h"

namespace quorin::consulta {

using data::FieldType;

LookupCondition lookupCondition(const QString &fieldName, FieldType type, const QString &typed)
{
    // A blank value or no chosen column gives an empty condition, so lookupStatement returns the
    // base query unchanged.
    if (typed.trimmed().isEmpty() || fieldName.isEmpty())
        return {};
    const QString equals = QStringLiteral("(%1 = :FILTRO)").arg(fieldName);
    switch (type) {
    case FieldType::Date:
    case FieldType::DateTime: {
        QDate day;
        try {
            day = data::convert::toDate(typed);
        } catch (const data::ConversionError &) {
            return {};
        }
        // Date and date-time columns are both compared with the day alone, bound as a Date.
        return {equals, FieldType::Date, day};
    }
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // Only the typed text is put in capitals. For example, "cx" typed on DES_EMBALAGEM binds
        // "%CX%".
        return {QStringLiteral("(%1 LIKE :FILTRO)").arg(fieldName), FieldType::String,
                QStringLiteral("%") + typed.toUpper() + QStringLiteral("%")};
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Decimal:
        return {equals, type, typed};
    default:
        return {};
    }
}

QString lookupStatement(const QString &baseQuery, const LookupCondition &condition)
{
    if (condition.isEmpty())
        return baseQuery;
    return QStringLiteral("SELECT * FROM (\n%1\n) CONSULTA WHERE %2").arg(baseQuery, condition.sql);
}

} // namespace quorin::consulta
