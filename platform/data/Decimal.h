#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>
#include <stdexcept>

namespace quorin::data {

// What the clerk reads when a number passes what the database holds, whether a column or
// a calculation meets the limit.
QString numberBeyondLimitText();

// A result that does not fit: its text is the one above, in UTF-8, so the error box
// shows it as any other message.
class DecimalOverflow : public std::overflow_error
{
public:
    DecimalOverflow();
};

enum class Rounding {
    HalfAwayFromZero, // the database's rounding of NUMERIC values
    HalfEven,         // halves to the even neighbour
    TowardZero,
};

// An exact decimal number: an integer count of units of 10^-scale. Holds every
// NUMERIC(18, s) value of the database; money never passes through a double.
class Decimal
{
public:
    static constexpr int MaxScale = 18;

    Decimal() = default;
    Decimal(qint64 units, int scale);
    static Decimal fromInteger(qint64 value) { return Decimal(value, 0); }
    // Plain text with an optional sign and a decimal point ("-1234.50"); an exponent
    // ("1e+16") is accepted for the driver's large values. Empty on anything else.
    static std::optional<Decimal> parse(QStringView text);
    // The nearest decimal of the given scale (half away from zero).
    static Decimal fromDouble(double value, int scale);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    QString toString() const; // "1234.50": point, every digit of the scale
    double toDouble() const;
    // The integer part; throws DecimalOverflow when it does not fit.
    qint64 toInteger(Rounding rounding = Rounding::TowardZero) const;

    Decimal rescaled(int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Decimal divided(const Decimal &divisor, int scale,
                    Rounding rounding = Rounding::HalfAwayFromZero) const; // divisor != 0
    Decimal operator-() const { return Decimal(-m_units, m_scale); }

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    friend int compare(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return compare(a, b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }

private:
    qint64 m_units = 0;
    qint8 m_scale = 0;
};

int compare(const Decimal &a, const Decimal &b);

} // namespace quorin::data

Q_DECLARE_METATYPE(quorin::data::Decimal)
