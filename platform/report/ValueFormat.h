#pragma once

#include "platform/data/FieldType.h"

#include <QString>
#include <QVariant>

namespace quorin::report {

// The text a report prints for a field value: with its display format
// ("###,##0.00", "dd/mm/yyyy") or, without one, in the Brazilian form of its type.
QString formatValue(const QVariant &value, data::FieldType type, const QString &format);

// A value through a display format, as the masks read: "0" decimals always print,
// "#" decimals only when they are not zero ("#,##0.###" prints 24 as "24").
QString applyFormat(const QVariant &value, const QString &format);

// An exact sum of decimal values (money never passes through a double).
class ExactSum
{
public:
    void add(const QVariant &value);
    ExactSum minus(const ExactSum &earlier) const;
    QString plainText() const; // "1234.50", with the most decimals of the values added
    int decimals() const { return m_decimals; }

private:
    static constexpr int kScale = 8;
    __int128 m_units = 0; // value * 10^kScale
    int m_decimals = 0;
};

} // namespace quorin::report
