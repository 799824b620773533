#include "platform/data/Decimal.h"
#include "platform/data/NamedSql.h"

#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

using quorin::data::Decimal;
using quorin::data::NamedSql;
using quorin::data::Rounding;

TEST(Decimal, ReadsAndWritesPlainText)
{
    const struct {
        const char *in;
        const char *out; // nullptr: not a number
    } cases[] = {
        {"1234.50", "1234.50"}, {"-0.05", "-0.05"}, {"+7", "7"},       {"0.285", "0.285"},
        {"1e+16", "10000000000000000"}, {"1.1500000000000001", "1.1500000000000001"},
        {"", nullptr},          {"abc", nullptr}, {"1,5", nullptr}, {"-", nullptr},
        {".", nullptr},         {"12a", nullptr},
    };
    // Only dot-decimal text with an optional sign and exponent parses; a comma, a lone sign or
    // point, or trailing letters give no value, and the digits given are kept, so 1234.50 keeps
    // its trailing zero.
    for (const auto &c : cases) {
        const auto d = Decimal::parse(QString::fromLatin1(c.in));
        if (!c.out) {
            EXPECT_FALSE(d.has_value()) << c.in;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(Decimal, RoundsHalvesAsAsked)
{
    const struct {
        const char *value;
        int scale;
        Rounding rounding;
        const char *expected;
    } cases[] = {
        {"2.5", 0, Rounding::HalfEven, "2"},          {"3.5", 0, Rounding::HalfEven, "4"},
        {"-2.5", 0, Rounding::HalfEven, "-2"},        {"2.51", 0, Rounding::HalfEven, "3"},
        {"0.285", 2, Rounding::HalfAwayFromZero, "0.29"}, {"-0.285", 2, Rounding::HalfAwayFromZero, "-0.29"},
        {"1.1500000000000001", 2, Rounding::HalfAwayFromZero, "1.15"},
        {"4.3499999999999996", 2, Rounding::HalfAwayFromZero, "4.35"},
        {"9.999", 2, Rounding::TowardZero, "9.99"},   {"1.5", 3, Rounding::HalfEven, "1.500"},
    };
    // Half-even takes 2.5 to 2, -2.5 to -2 and 3.5 to 4; half-away takes 0.285 to 0.29. The long
    // inputs are exact decimals, so their own digits decide: 4.3499999999999996 goes to 4.35.
    // Raising 1.5 to three places pads zeros.
    for (const auto &c : cases)
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.value))->rescaled(c.scale, c.rounding).toString(),
                  QString::fromLatin1(c.expected))
            << c.value << " to " << c.scale;
}

TEST(Decimal, ArithmeticIsExact)
{
    const Decimal a = *Decimal::parse(u"0.10");
    const Decimal b = *Decimal::parse(u"0.20");
    EXPECT_EQ((a + b).toString(), "0.30");
    EXPECT_EQ(a + b, *Decimal::parse(u"0.3"));
    EXPECT_EQ((*Decimal::parse(u"12.345") * *Decimal::parse(u"3")).toString(), "37.035");
    // divided takes the result scale: 10 / 3 at two places gives 3.33, and -10 / 4 = -2.5 goes
    // half-even to -2.
    EXPECT_EQ(Decimal::parse(u"10")->divided(*Decimal::parse(u"3"), 2).toString(), "3.33");
    EXPECT_EQ(Decimal::parse(u"-10")->divided(*Decimal::parse(u"4"), 0, Rounding::HalfEven).toString(), "-2");
    // The double 0.1 + 0.2 is not exactly 0.3; fromDouble rounds it to the two places asked.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2).toString(), "0.30");
    EXPECT_THROW(a.divided(Decimal(), 2), std::domain_error);
    // Through QVariant the text and the double are at hand.
    const QVariant v = QVariant::fromValue(*Decimal::parse(u"1234.56"));
    EXPECT_EQ(v.toString(), "1234.56");
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.56);
}

// A result beyond what the type holds is said as the database says its own limit: the
// error box shows the exception's text, and a clerk must not read "Decimal overflow".
TEST(Decimal, AResultBeyondTheLimitIsSaidInPortuguese)
{
    const Decimal boxes = Decimal::fromInteger(999999999);
    const Decimal unitValue = *Decimal::parse(u"999999999.99");
    // The largest qint64 as units at scale 0: adding 1, or negating and subtracting 2, passes the
    // 64-bit range.
    const Decimal largest(std::numeric_limits<qint64>::max(), 0);
    // 999999999 times 999999999.99 has units past the 64-bit range at scale 2; rescaling
    // 999999999.99 to 12 places multiplies its units past it; dividing largest by 0.5 doubles it.
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"product", [&] { (void)(boxes * unitValue); }},
        {"sum", [&] { (void)(largest + Decimal::fromInteger(1)); }},
        {"difference", [&] { (void)(-largest - Decimal::fromInteger(2)); }},
        {"scale", [&] { (void)unitValue.rescaled(12); }},
        {"quotient", [&] { (void)largest.divided(*Decimal::parse(u"0.5"), 0); }},
        {"double", [] { (void)Decimal::fromDouble(1e30, 2); }},
    };
    for (const auto &[name, run] : cases) {
        try {
            run();
            ADD_FAILURE() << name << " fitted";
        } catch (const std::overflow_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Um número passa do limite que o banco de dados guarda.") << name;
        }
    }
}

// A decimal's double is the double nearest its value, the one its text reads as: at
// every scale, for units up to and beyond what a double holds exactly.
TEST(Decimal, ToDoubleIsTheDoubleItsTextReadsAs)
{
    for (const char *text : {"0.1", "-0.3", "94.615", "1234.56", "-20.25", "0.000000000000000001", "9007199254740991",
                             "-9007199254740993", "123456789.123456789", "-92233720368.54775807"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(text))->toDouble(), QString::fromLatin1(text).toDouble());
    }
    quint64 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed and a linear congruential step make the 20000 samples the same on every
        // run.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping 11 bits leaves at most 53, so the units stay within the integers a double holds
        // exactly before the sign alternates; scales cycle from 0 to MaxScale.
        const qint64 units = qint64(seed >> 11) % (qint64(1) << 53) * (i % 2 ? -1 : 1);
        const Decimal d(units, i % (Decimal::MaxScale + 1));
        ASSERT_EQ(d.toDouble(), d.toString().toDouble()) << d.toString().toStdString();
    }
}

TEST(NamedSql, OneParameterPerNameAndNoneInsideQuotesOrComments)
{
    const NamedSql s = NamedSql::parse(
        "SELECT ':NOT', \"A:B\" FROM T -- :COMMENT\n"
        "WHERE C = :C /* :X */ AND D = :c AND E LIKE :Nome || '%' AND F = :C");
    // Names match without regard to case and are kept once in their first spelling, so C, c and C
    // give one name C while occurrences keep every spelling; each occurrence becomes one ? in
    // positional, and text in quotes, double quotes or comments stays as written.
    EXPECT_EQ(s.names, (QStringList{"C", "Nome"}));
    EXPECT_EQ(s.occurrences, (QStringList{"C", "c", "Nome", "C"}));
    EXPECT_EQ(s.positional.count(QLatin1Char('?')), 4);
    EXPECT_TRUE(s.positional.contains("':NOT'"));
    EXPECT_TRUE(s.positional.contains("-- :COMMENT"));
}
