/*
 * Turns field values into the text a report prints, and sums decimal values exactly. formatValue
 * drops invalid, null and blob values and sends values with a display format to applyFormat.
 * Without a format it writes the value in the br form of its type, keeping as many decimals as its
 * plain text carries. applyFormat lets br::formatWithMask apply the mask and then strips optional
 * '#' decimals. ExactSum keeps a total as an integer count of 10^-8 units, so adding and
 * subtracting decimal text never rounds through a double.
 */
#include "platform/report/ValueFormat.h"

#include "platform/core/BrFormat.h"

#include <QDate>
#include <QDateTime>

namespace quorin::report {

namespace {

int decimalsOf(const QString &plain)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    // Counts the characters after the point, so trailing zeros count: "12.340" gives 3, "7" gives
    // 0.
    return point < 0 ? 0 : int(plain.size() - point - 1);
}

// A double as a plain decimal text without needless trailing zeros.
QString plainDouble(double value)
{
    // Eight fixed decimals are then trimmed, which rounds away binary noise: 0.1 gives
    // "0.10000000" and then "0.1", and 3.0 gives "3." and then "3".
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString formatValue(const QVariant &value, data::FieldType type, const QString &format)
{
    using data::FieldType;
    if (!value.isValid() || value.isNull() || type == FieldType::Blob)
        return QString();
    if (!format.isEmpty())
        return applyFormat(value, format);
    switch (type) {
    case FieldType::Date: return br::date(value.toDate());
    case FieldType::Time: return br::time(value.toTime());
    case FieldType::DateTime: return br::dateTime(value.toDateTime());
    case FieldType::Decimal: {
        const QString plain = value.toString();
        return br::decimalText(plain, decimalsOf(plain));
    }
    case FieldType::Float: {
        const QString plain = plainDouble(value.toDouble());
        return br::decimalText(plain, decimalsOf(plain));
    }
    default: break;
    }
    return value.toString();
}

QString applyFormat(const QVariant &value, const QString &format)
{
    QString text = br::formatWithMask(value, format);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    // A mask containing 'd' or 'y' in either case counts as a date mask and is returned as masked.
    const bool dateFormat = format.contains(QLatin1Char('d'), Qt::CaseInsensitive)
        || format.contains(QLatin1Char('y'), Qt::CaseInsensitive);
    if (point < 0 || dateFormat || !text.contains(QLatin1Char(',')))
        return text;
    const QString decimals = format.mid(point + 1);
    // The optional decimals are those after the mask's last '0'. "#,##0.###" gives 3 - (-1) - 1 =
    // 3, and "0.00#" gives 1. If 24 masks to "24,000", three zeros go and then the bare comma,
    // giving "24".
    int optional = int(decimals.size() - decimals.lastIndexOf(QLatin1Char('0')) - 1);
    while (optional-- > 0 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

void ExactSum::add(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    // Doubles go through plainDouble so their text has no exponent. Other types are read from
    // their own text.
    const bool isFloat = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    QString plain = isFloat ? plainDouble(value.toDouble()) : value.toString().trimmed();
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative || plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    const int decimals = decimalsOf(plain);
    // The sum reports the most decimals of any value added, capped at kScale.
    m_decimals = qMax(m_decimals, qMin(decimals, kScale));
    __int128 units = 0;
    int fractionDigits = -1;
    for (QChar c : plain) {
        if (c == QLatin1Char('.')) {
            fractionDigits = 0;
            continue;
        }
        // Any character other than a digit or the point drops the value, so "1,50" and "1e5" add
        // nothing.
        if (!c.isDigit())
            return; // not a number: nothing to add
        // Digits past the eighth decimal are cut off, not rounded.
        if (fractionDigits >= kScale)
            break;
        units = units * 10 + c.digitValue();
        if (fractionDigits >= 0)
            ++fractionDigits;
    }
    // Scales to 10^-8 units: "12.5" reads as 125 with one fraction digit and is multiplied by 10
    // seven times, giving 1250000000.
    for (int d = qMax(fractionDigits, 0); d < kScale; ++d)
        units *= 10;
    m_units += negative ? -units : units;
}

// Subtracts only the units. The result keeps this sum's decimal count, not that of earlier.
ExactSum ExactSum::minus(const ExactSum &earlier) const
{
    ExactSum out = *this;
    out.m_units -= earlier.m_units;
    return out;
}

QString ExactSum::plainText() const
{
    const bool negative = m_units < 0;
    // Negating in unsigned arithmetic keeps even the most negative value representable.
    unsigned __int128 units = negative ? -static_cast<unsigned __int128>(m_units)
                                       : static_cast<unsigned __int128>(m_units);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(units % 10)));
        units /= 10;
    } while (units > 0);
    // Padding to at least nine digits leaves a whole digit: 0.5 is 50000000 units, giving
    // "050000000", whole part "0" and fraction "50000000".
    digits = digits.rightJustified(kScale + 1, QLatin1Char('0'));
    QString text = digits.left(digits.size() - kScale);
    // The fraction is cut to m_decimals digits, so 0.5 with one decimal prints "0.5", and with no
    // decimals prints "0".
    if (m_decimals > 0)
        text += QLatin1Char('.') + digits.right(kScale).left(m_decimals);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace quorin::report
