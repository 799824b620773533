/*
 * Reads and writes a column's value through its owning DataSet by column index, so every accessor
 * sees whatever row the data set currently exposes. Typed getters turn a null into the type's
 * empty value. Display text goes through the mask formatter when a format is set. Every write is
 * first converted to the column type by coerce.
 */
#include "platform/data/Field.h"

#include "platform/core/BrFormat.h"
#include "platform/data/Conversion.h"
#include "platform/data/DataSet.h"

namespace quorin::data {

Field::Field(DataSet *owner, const FieldSpec &definition, int index)
    : m_owner(owner), m_spec(definition), m_index(index)
{
}

void Field::redefine(const FieldSpec &definition, int index)
{
    // Only type, size, scale and index are replaced; the name, label, display format, tag,
    // visibility and provider flags already on the field stay as they were.
    m_spec.type = definition.type;
    m_spec.size = definition.size;
    m_spec.scale = definition.scale;
    m_index = index;
}

QVariant Field::value() const
{
    return m_owner->fieldValue(m_index);
}

bool Field::isNull() const
{
    return convert::isNull(value());
}

QString Field::asString() const
{
    return convert::toText(value());
}

int Field::asInteger() const
{
    const QVariant v = value();
    // A null reads as 0 here, as in the other numeric getters, so only isNull tells a null from a
    // zero.
    return convert::isNull(v) ? 0 : convert::toType(v, FieldType::Integer).toInt();
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    return convert::isNull(v) ? 0 : convert::toInteger(v);
}

double Field::asFloat() const
{
    const QVariant v = value();
    return convert::isNull(v) ? 0.0 : convert::toFloat(v);
}

Decimal Field::asDecimal() const
{
    const QVariant v = value();
    return convert::isNull(v) ? Decimal() : convert::toDecimal(v);
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return convert::isNull(v) ? QDate() : convert::toDate(v);
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return convert::isNull(v) ? QDateTime() : convert::toDateTime(v);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    return !convert::isNull(v) && convert::toBoolean(v);
}

QString Field::displayText() const
{
    return displayText(value(), *this);
}

QString Field::displayText(const QVariant &value, const Field &field)
{
    // A null shows as empty text even when a display format is set.
    if (convert::isNull(value))
        return QString();
    if (!field.m_spec.displayFormat.isEmpty())
        return br::formatWithMask(value, field.m_spec.displayFormat);
    return convert::toText(value);
}

QVariant Field::coerce(const QVariant &value) const
{
    // Decimal columns are converted at their declared scale; every other type passes -1.
    QVariant v = convert::toType(value, m_spec.type, m_spec.type == FieldType::Decimal ? m_spec.scale : -1);
    // A non-null text is blank-padded or truncated to the size: with size 5, "AB" becomes "AB   "
    // and "ABCDEFG" becomes "ABCDE".
    if (m_spec.type == FieldType::FixedChar && m_spec.size > 0 && !convert::isNull(v))
        v = v.toString().leftJustified(m_spec.size, QLatin1Char(' '), true);
    return v;
}

void Field::setValue(const QVariant &value)
{
    m_owner->setFieldValue(m_index, coerce(value));
}

} // namespace quorin::data
