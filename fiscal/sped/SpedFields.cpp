/*
 * Turns raw column values into the texts the fiscal file writes. Texts are cleaned, and dates and
 * integers are reformatted. Every number first goes through decimal(), which makes an exact
 * Decimal from a missing, Decimal, floating, integer or textual value. The money, fixed, cents and
 * stock forms then round that Decimal and put a comma in place of the point.
 */
#include "fiscal/sped/SpedFields.h"

#include "platform/core/AbortError.h"
#include "shell/unt_auxiliar.h"

#include <QDate>
#include <QDateTime>

namespace quorin::sped::field {

using data::Decimal;
using data::Rounding;

namespace {

bool isMissing(const QVariant &value)
{
    // An invalid variant and a valid one holding null (a database NULL) both count as missing.
    return !value.isValid() || value.isNull();
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

// Money and the fixed patterns hold a value to 4 decimals before they round it
// again to their own number of decimals.
constexpr int HeldDecimals = 4;

QString withComma(const Decimal &d)
{
    return d.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString text(const QVariant &value)
{
    if (isMissing(value))
        return QString();
    QString s = value.toString();
    for (QChar &c : s) {
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    // Only the ends are trimmed, so a tab or other control character inside the text stays.
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlankOrControl(s.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

QString digits(const QVariant &value)
{
    return isMissing(value) ? QString() : somente_numeros(value.toString());
}

QString date(const QVariant &value)
{
    if (isMissing(value))
        return QString();
    // A timestamp keeps only its date. Any other type goes through toDate, and a value that gives
    // no valid date writes an empty field.
    const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString integer(const QVariant &value)
{
    if (isMissing(value))
        return QString();
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    // A value that is not a whole number falls back to its cleaned text.
    return ok ? QString::number(n) : text(value);
}

Decimal decimal(const QVariant &value)
{
    if (isMissing(value))
        return Decimal();
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(value.toDouble(), 8);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Decimal::fromInteger(value.toLongLong());
    default:
        break;
    }
    // Any other type, text included, is parsed, and a text that is not a number stops the file.
    const QString s = value.toString();
    if (const auto parsed = Decimal::parse(s))
        return *parsed;
    throw UserError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
}

QString fixed(const QVariant &value, int decimals)
{
    const Decimal held = decimal(value).rescaled(HeldDecimals, Rounding::HalfEven);
    return withComma(held.rescaled(decimals, Rounding::HalfEven));
}

Decimal cents(const QVariant &value)
{
    return decimal(value).rescaled(2, Rounding::HalfAwayFromZero);
}

Decimal moneyAmount(const QVariant &value)
{
    // Rounding twice can differ from rounding once: 2.00505 becomes 2.0050 and then 2.00 (both
    // halves to even), where a single step would give 2.01. cents() instead rounds 2.005 to 2.01.
    return decimal(value).rescaled(HeldDecimals, Rounding::HalfEven).rescaled(2, Rounding::HalfEven);
}

QString money(const QVariant &value)
{
    return withComma(moneyAmount(value));
}

QString stockQuantity(const QVariant &value)
{
    QString s = decimal(value).toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // Trimming "-0.000" leaves "-0", which is written as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}


} // namespace quorin::sped::field
