/*
 * Formats and reads dates, times and numbers in Brazilian style, whatever the locale. Numbers are
 * rounded on their decimal text rather than on the double: number and formatWithMask ask
 * QString::number for six extra fraction digits, then decimalText rounds half away from zero digit
 * by digit, strips leading zeros, drops the sign of a zero result and adds thousands points.
 * formatWithMask treats a mask holding dd or yy as a date mask; otherwise it reads the decimals,
 * the grouping and the minimum digits from the numeric mask.
 */
#include "platform/core/BrFormat.h"

#include <QLocale>
#include <cmath>

namespace quorin::br {

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString time(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString dateTime(const QDateTime &dt)
{
    // Invalid parts become empty texts, so an invalid date and time gives a single blank.
    return date(dt.date()) + QLatin1Char(' ') + time(dt.time());
}

QDate parseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

namespace {

// Groups the integer digits by three with points.
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Example: for digits 1234567, n is 7, so a point goes before i=1 and i=4, giving
        // 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString decimalText(const QString &plain, int decimals, bool grouped)
{
    QString s = plain.trimmed();
    bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    const int point = int(s.indexOf(QLatin1Char('.')));
    QString intPart = point < 0 ? s : s.left(point);
    QString frac = point < 0 ? QString() : s.mid(point + 1);
    // A text such as .5 becomes 0.5.
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");

    // Round half away from zero on the digit text: no binary fractions involved.
    QString digits = intPart + frac.leftJustified(decimals, QLatin1Char('0'), true);
    // Example: 1.125 with 2 decimals gives digits 112, because frac is cut to 12; frac.at(2) is 5,
    // so the last digit rises and the result is 1,13.
    const bool roundUp = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        // When every digit was a 9 the carry runs out: 9.996 with 2 decimals turns 999 into 000
        // and then into 1000, which is 10,00.
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    QString integerDigits = digits.left(digits.size() - decimals);
    const QString fractionDigits = digits.right(decimals);
    while (integerDigits.size() > 1 && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    if (integerDigits.isEmpty())
        integerDigits = QStringLiteral("0");

    bool allZero = true;
    for (QChar c : integerDigits + fractionDigits)
        allZero = allZero && c == QLatin1Char('0');
    // -0.001 with 2 decimals rounds to 0,00, so its minus sign is dropped.
    negative = negative && !allZero;

    QString out = grouped ? groupThousands(integerDigits) : integerDigits;
    if (decimals > 0)
        out += QLatin1Char(',') + fractionDigits;
    return negative ? QLatin1Char('-') + out : out;
}

QString number(double value, int decimals, bool grouped)
{
    // 'f' with extra digits, then the exact text rounding above.
    return decimalText(QString::number(value, 'f', decimals + 6), decimals, grouped);
}

double parseNumber(const QString &text, bool *ok)
{
    QString s = text.trimmed();
    // Points are removed as thousands separators before the comma becomes the decimal point, so
    // 1.234,56 reads as 1234.56, and 1.5 reads as 15.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble(ok);
}

QString formatWithMask(const QVariant &value, const QString &mask)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QString lower = mask.toLower();
    if (lower.contains(QLatin1String("dd")) || lower.contains(QLatin1String("yy"))) {
        QString qtMask = mask;
        // Delphi masks use mm for months and nn for minutes. mm is first raised to Qt's MM and
        // only then does nn become Qt's mm; the other order would turn the minutes into months.
        qtMask.replace(QLatin1String("mm"), QLatin1String("MM"));
        qtMask.replace(QLatin1String("nn"), QLatin1String("mm"));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(qtMask);
        return value.toDate().toString(qtMask);
    }
    if (mask.isEmpty())
        return value.toString();
    const int point = int(mask.indexOf(QLatin1Char('.')));
    // Example: in #,##0.00 the point is at index 5 of 8 characters, so there are 2 decimals, and
    // the comma before the point turns grouping on.
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    const bool grouped = mask.left(point < 0 ? mask.size() : point).contains(QLatin1Char(','));
    // Doubles take the same extra-digit path as number(); other values, such as numeric text, are
    // rounded on their own text.
    const QString text = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
        ? QString::number(value.toDouble(), 'f', decimals + 6)
        : value.toString();
    QString out = decimalText(text, decimals, grouped);
    // Each '0' before the point forces a digit: "0000" shows 482 as 0482.
    const int minDigits = int(mask.left(point < 0 ? mask.size() : point).count(QLatin1Char('0')));
    // Zeros are inserted after any minus sign: -5 with mask 000 has sign 1 and 1 digit, so two
    // zeros make -005.
    if (!grouped && minDigits > 1) {
        const int sign = out.startsWith(QLatin1Char('-')) ? 1 : 0;
        const int comma = int(out.indexOf(QLatin1Char(',')));
        const int digits = (comma < 0 ? int(out.size()) : comma) - sign;
        if (digits < minDigits)
            out.insert(sign, QString(minDigits - digits, QLatin1Char('0')));
    }
    return out;
}

} // namespace quorin::br
