/*
 * Fixed-point decimal arithmetic: a value is a 64-bit count of units and a scale, so units 12345
 * at scale 2 is 123.45. Intermediate results are computed in 128-bit integers, rounded by
 * divideRounded and narrowed back, which throws DecimalOverflow outside the 64-bit range.
 * Converters to QString and double are registered with Qt's metatype system by a static
 * initialiser that the constructor references.
 */
#include "platform/data/Decimal.h"

#include <QVariant>
#include <cmath>
#include <stdexcept>

namespace quorin::data {

namespace {

using Wide = __int128;

// n stays at most 36 in parse, and 10^36 is below 2^127, so the product fits.
Wide power10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

qint64 narrow(Wide value)
{
    if (value > Wide(std::numeric_limits<qint64>::max()) || value < Wide(std::numeric_limits<qint64>::min()))
        throw DecimalOverflow();
    return qint64(value);
}

// numerator / denominator (denominator > 0) rounded as asked.
Wide divideRounded(Wide numerator, Wide denominator, Rounding rounding)
{
    // C++ division truncates toward zero and the remainder takes the numerator's sign, so q is
    // already the TowardZero result. Take -25/10: q=-2, r=-5, twice=10 equals the denominator, a
    // tie. HalfAwayFromZero gives -3; any other rounding keeps the even -2.
    Wide q = numerator / denominator;
    Wide r = numerator % denominator;
    if (r == 0 || rounding == Rounding::TowardZero)
        return q;
    const Wide twice = (r < 0 ? -r : r) * 2;
    const int sign = numerator < 0 ? -1 : 1;
    bool up = twice > denominator;
    if (twice == denominator)
        up = rounding == Rounding::HalfAwayFromZero || (q % 2 != 0);
    return up ? q + sign : q;
}

// Both values brought to the larger scale.
void align(const Decimal &a, const Decimal &b, Wide &ua, Wide &ub, int &scale)
{
    // 1.5 (15, scale 1) and 2.25 (225, scale 2) become 150 and 225 at scale 2.
    scale = std::max(a.scale(), b.scale());
    ua = Wide(a.units()) * power10(scale - a.scale());
    ub = Wide(b.units()) * power10(scale - b.scale());
}

QString toStringImpl(const Decimal &d) { return d.toString(); }
double toDoubleImpl(const Decimal &d) { return d.toDouble(); }

const bool converters = [] {
    QMetaType::registerConverter<Decimal, QString>(&toStringImpl);
    QMetaType::registerConverter<Decimal, double>(&toDoubleImpl);
    return true;
}();

} // namespace

QString numberBeyondLimitText()
{
    return QStringLiteral("Um número passa do limite que o banco de dados guarda.");
}

DecimalOverflow::DecimalOverflow()
    : std::overflow_error(numberBeyondLimitText().toStdString())
{
}

Decimal::Decimal(qint64 units, int scale)
    : m_units(units), m_scale(qint8(scale))
{
    Q_UNUSED(converters);
    if (scale < 0 || scale > MaxScale)
        throw std::invalid_argument("Decimal scale out of range");
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int pos = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++pos;
    }
    Wide units = 0;
    int scale = 0;
    int digits = 0;
    bool sawDigit = false;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'.' && !point) {
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // The 36-digit cap keeps units below 10^36. Leading zeros before the point leave units
            // at 0 and are not counted.
            if (digits >= 36)
                return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
            sawDigit = true;
            if (units != 0 || point)
                ++digits;
            if (point)
                ++scale;
        } else {
            // Parsing stops at the first other character, which must then start an exponent.
            break;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    int exponent = 0;
    if (pos < text.size()) {
        if (text[pos] != u'e' && text[pos] != u'E')
            return std::nullopt;
        bool ok = false;
        // toInt fails on an empty exponent or trailing characters, so "1e" and "1e5x" are
        // rejected.
        exponent = text.mid(pos + 1).toInt(&ok);
        if (!ok || exponent > 36 || exponent < -36)
            return std::nullopt;
    }
    // "1.5e3" gives units 15, scale 1, which becomes scale -2 and then units 1500 at scale 0.
    scale -= exponent;
    if (scale < 0) {
        units *= power10(-scale);
        scale = 0;
    }
    // Drop digits beyond the largest scale, rounding like the database.
    if (scale > MaxScale) {
        // Twenty decimals are divided by 100, with ties rounded away from zero.
        units = divideRounded(units, power10(scale - MaxScale), Rounding::HalfAwayFromZero);
        scale = MaxScale;
    }
    try {
        // narrow's DecimalOverflow is an overflow_error, so a value beyond 64 bits parses as
        // nullopt.
        return Decimal(narrow(negative ? -units : units), scale);
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("Decimal from a non-finite double");
    // 17 significant digits hold the double exactly; round that text.
    const auto exact = parse(QString::number(value, 'g', 17));
    // Text such as "1e+300" has an exponent beyond 36, so parse fails and this counts as an
    // overflow.
    if (!exact)
        throw DecimalOverflow();
    return exact->rescaled(scale);
}

QString Decimal::toString() const
{
    const bool negative = m_units < 0;
    // Via unsigned: the most negative value has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Pads so one digit precedes the point: units 5 at scale 3 gives "0005", then "0.005".
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - m_scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

double Decimal::toDouble() const
{
    // Units and a power of ten that a double holds exactly: one division rounds their
    // quotient to the nearest double, as reading the text does. Larger units: the text.
    static constexpr double tens[MaxScale + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    constexpr qint64 exactUnits = qint64(1) << 53;
    // Magnitudes below 2^53 are exact doubles, and every power of ten up to 1e18 is exact too.
    if (m_units > -exactUnits && m_units < exactUnits)
        return double(m_units) / tens[m_scale];
    return toString().toDouble();
}

qint64 Decimal::toInteger(Rounding rounding) const
{
    return narrow(divideRounded(m_units, power10(m_scale), rounding));
}

Decimal Decimal::rescaled(int scale, Rounding rounding) const
{
    if (scale == m_scale)
        return *this;
    // Scaling up multiplies and may overflow; scaling down divides and rounds.
    if (scale > m_scale)
        return Decimal(narrow(Wide(m_units) * power10(scale - m_scale)), scale);
    return Decimal(narrow(divideRounded(m_units, power10(m_scale - scale), rounding)), scale);
}

Decimal Decimal::divided(const Decimal &divisor, int scale, Rounding rounding) const
{
    if (divisor.m_units == 0)
        throw std::domain_error("Division by zero");
    // (a / 10^sa) / (b / 10^sb) = a * 10^(sb + scale - sa) / b, in units of 10^-scale.
    Wide numerator = m_units;
    Wide denominator = divisor.m_units;
    // 1.00 (100, scale 2) divided by 3 (scale 0) at scale 4: shift is 2, 10000/3 rounds to 3333,
    // giving 0.3333.
    const int shift = divisor.m_scale + scale - m_scale;
    if (shift >= 0)
        numerator *= power10(shift);
    else
        denominator *= power10(-shift);
    // divideRounded needs a positive denominator, so both signs flip together.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return Decimal(narrow(divideRounded(numerator, denominator, rounding)), scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    Wide ua, ub;
    int scale;
    align(a, b, ua, ub, scale);
    return Decimal(narrow(ua + ub), scale);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    Wide ua, ub;
    int scale;
    align(a, b, ua, ub, scale);
    return Decimal(narrow(ua - ub), scale);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Scales add: 1.5 times 2.25 gives 15*225=3375 at scale 3, which is 3.375.
    Wide product = Wide(a.m_units) * Wide(b.m_units);
    int scale = a.m_scale + b.m_scale;
    // Keep the product within the largest scale, as the database does.
    if (scale > Decimal::MaxScale) {
        product = divideRounded(product, power10(scale - Decimal::MaxScale), Rounding::HalfAwayFromZero);
        scale = Decimal::MaxScale;
    }
    return Decimal(narrow(product), scale);
}

int compare(const Decimal &a, const Decimal &b)
{
    Wide ua, ub;
    int scale;
    align(a, b, ua, ub, scale);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

} // namespace quorin::data
