/*
 * Converts QVariant values to and from the data layer's field types and orders them. toType picks
 * a per-type converter by FieldType. Each converter takes matching native types directly and reads
 * anything else through its trimmed text. A failure throws a ConversionError that quotes the value
 * the way toText writes it. compare checks, in order: nulls, exact whole numbers, Decimals,
 * doubles, dates and times, and finally strings. No state is shared between calls.
 */
#include "platform/data/Conversion.h"

#include "platform/core/BrFormat.h"

#include <cmath>

namespace quorin::data {

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

bool isTemporal(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

bool isText(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

ConversionError conversionError(const QString &text, const char *what)
{
    // Example: a 100-character text is quoted as its first 40 characters followed by an ellipsis
    // character; a text of exactly 40 characters is quoted whole.
    constexpr int Shown = 40;
    const QString quoted = text.size() > Shown ? text.left(Shown) + QChar(0x2026) : text;
    return ConversionError(QStringLiteral("'%1' is not a valid %2").arg(quoted, QLatin1String(what)));
}

namespace convert {

namespace {

[[noreturn]] void fail(const QVariant &value, const char *what)
{
    // The value is quoted as toText writes it, so a double 2.5 appears as '2,5'.
    throw conversionError(toText(value), what);
}

bool isDecimal(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Decimal>();
}

// A typed number text: "1.234,56" (Brazilian) or "1234.56".
std::optional<Decimal> parseNumberText(const QString &raw)
{
    // Example: "1.234,56" loses its points ("1234,56") and has its comma turned into a point
    // ("1234.56"). A text without a comma keeps its points, so "1.234" reads as one point two
    // three four, not as a thousand.
    QString s = raw.trimmed();
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return Decimal::parse(s);
}

// Bool, Double, Float and Decimal are left out, so each has a path of its own in the converters
// below.
bool isWholeNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Only a text with a point is trimmed, otherwise "100" would become "1". Example: "12.500" becomes
// "12.5", and "3.000" becomes "3." and then "3".
QString trimmedZeros(QString text)
{
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

bool isNull(const QVariant &value)
{
    // A default-constructed QVariant and a null value of a valid type both count as null.
    return !value.isValid() || value.isNull();
}

qint64 toInteger(const QVariant &value)
{
    if (isWholeNumberType(value))
        return value.toLongLong();
    if (isDecimal(value)) {
        const Decimal d = value.value<Decimal>();
        // A Decimal whose fraction would be cut off, such as 12.5, is refused rather than
        // truncated.
        if (d.rescaled(0, Rounding::TowardZero) != d)
            fail(value, "integer value");
        return d.toInteger();
    }
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // The 9.2e18 bound sits just under the qint64 limit, so the cast below stays in range; a
        // fractional double such as 2.5 is refused.
        if (std::trunc(d) != d || std::abs(d) > 9.2e18)
            fail(value, "integer value");
        return qint64(d);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    bool ok = false;
    // Text must be a plain whole number: "1.000" and "12,0" fail, because toLongLong accepts
    // neither a point nor a comma.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        fail(value, "integer value");
    return n;
}

int toInt(const QVariant &value)
{
    const qint64 n = toInteger(value);
    // Example: 3000000000 converts to qint64 but lies outside int's range, so it is refused here.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        fail(value, "integer value");
    return int(n);
}

Decimal toDecimal(const QVariant &value)
{
    if (isDecimal(value))
        return value.value<Decimal>();
    if (isWholeNumberType(value))
        return Decimal::fromInteger(value.toLongLong());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            fail(value, "BCD value");
        // Going through 15 significant digits makes 0.1 read as 0.1 rather than as its longer
        // binary expansion. NaN and infinities are refused before this step.
        return *Decimal::parse(QString::number(d, 'g', 15));
    }
    const auto d = parseNumberText(value.toString());
    if (!d)
        fail(value, "BCD value");
    return *d;
}

double toFloat(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float || isWholeNumberType(value))
        return value.toDouble();
    if (isDecimal(value))
        return value.value<Decimal>().toDouble();
    // Text is read the same way as for Decimal, so "1.234,56" gives 1234.56.
    const auto d = parseNumberText(value.toString());
    if (!d)
        fail(value, "floating point value");
    return d->toDouble();
}

QDate toDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    // The Brazilian form is tried first and ISO (yyyy-MM-dd) second; a QDateTime value contributes
    // only its date.
    QDate d = br::parseDate(text);
    if (!d.isValid())
        d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        fail(value, "date");
    return d;
}

QTime toTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime:
        return value.toTime();
    case QMetaType::QDateTime:
        return value.toDateTime().time();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    QTime t = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (!t.isValid())
        fail(value, "time");
    return t;
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    // Tried in order: Brazilian date and time, then ISO, then a Brazilian date alone at midnight.
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = br::parseDate(text);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        fail(value, "date and time");
    return dt;
}

bool toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isWholeNumberType(value))
        return value.toLongLong() != 0;
    // The text comparison ignores case, so the "True" and "False" written by toText read back. A
    // text "1" or "0" is refused, because only integer types are read as numbers.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("s"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("n"))
        return false;
    fail(value, "boolean value");
}

QVariant toType(const QVariant &value, FieldType type, int scale)
{
    // Null is returned as null before any type is considered, so no converter ever sees it.
    if (isNull(value))
        return QVariant();
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        return QVariant(toInt(value));
    case FieldType::LargeInt:
        return QVariant(toInteger(value));
    case FieldType::Float:
        return QVariant(toFloat(value));
    case FieldType::Decimal: {
        const Decimal d = toDecimal(value);
        // The default scale of -1 keeps the Decimal's own scale.
        return QVariant::fromValue(scale >= 0 ? d.rescaled(scale) : d);
    }
    case FieldType::Date:
        return QVariant(toDate(value));
    case FieldType::Time:
        return QVariant(toTime(value));
    case FieldType::DateTime:
        return QVariant(toDateTime(value));
    case FieldType::Boolean:
        return QVariant(toBoolean(value));
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // A QString is returned unchanged (not trimmed), bytes are decoded as UTF-8, and anything
        // else goes through toText, so a double 2.5 becomes "2,5".
        if (value.typeId() == QMetaType::QString)
            return value;
        if (value.typeId() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(value.toByteArray()));
        return QVariant(toText(value));
    case FieldType::Blob:
        // Bytes are kept as they are; any other value is stored as its text encoded in UTF-8.
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    case FieldType::Unknown:
    case FieldType::DataSet:
        return value;
    }
    return value;
}

QString toText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    if (isDecimal(value))
        return trimmedZeros(value.value<Decimal>().toString()).replace(QLatin1Char('.'), QLatin1Char(','));
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // With 15 significant digits, 0.1 reads as "0,1"; very large or very small values come out
        // in exponent form.
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
        return br::date(value.toDate());
    case QMetaType::QTime:
        return br::time(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A QDateTime at exactly midnight is written as a date alone, and toDateTime reads that
        // back as midnight.
        return dt.time() == QTime(0, 0) ? br::date(dt.date()) : br::dateTime(dt);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

int compare(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool na = isNull(a), nb = isNull(b);
    // Two nulls are equal, and a null sorts before any value.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (isDecimal(a) || isDecimal(b) || (isWholeNumberType(a) && isWholeNumberType(b))) {
        if (isWholeNumberType(a) && isWholeNumberType(b)) {
            // Two integers are compared exactly as qint64. A Decimal on either side sends both
            // values through toDecimal, which throws ConversionError when the other side is text
            // that does not read as a number.
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return quorin::data::compare(toDecimal(a), toDecimal(b));
    }
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double
        || isWholeNumberType(a) || isWholeNumberType(b)) {
        // Both values go through toFloat, so a text side is parsed and a text that is not a number
        // throws.
        const double x = toFloat(a), y = toFloat(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    switch (a.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        // A QTime is placed on one fixed day so that two times compare by clock; the other side
        // goes through toDateTime, which parses or rejects text.
        const QDateTime x = a.typeId() == QMetaType::QTime ? QDateTime(QDate(2000, 1, 1), a.toTime()) : toDateTime(a);
        const QDateTime y = b.typeId() == QMetaType::QTime ? QDateTime(QDate(2000, 1, 1), b.toTime()) : toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        break;
    }
    // Every other type is compared by its toString text.
    return QString::compare(a.toString(), b.toString(),
                            caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace convert

} // namespace quorin::data
