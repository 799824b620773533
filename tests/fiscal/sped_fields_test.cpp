/*
 * Checks the formatters that turn stored values into the texts of the file's fields, and the
 * tables that turn codes into the file's codes. Values come in as the driver hands them over, as
 * decimal text, as Qt integers and doubles, or as parsed Decimals. expectFormats runs one
 * formatter over a table of value and expected-text pairs and labels each failure with its input,
 * so one test covers many rows of a single format.
 */
#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace quorin::sped;
using quorin::data::Decimal;

namespace {

QVariant exact(const char *text)
{
    // Passing the number as text keeps every decimal digit, so rounding ties such as 0.125 reach
    // the formatter exactly rather than as the nearest binary double.
    return QString::fromLatin1(text); // as the driver hands over an exact NUMERIC
}

Decimal dec(const char *text)
{
    // The result of parse is dereferenced without a check, so every literal given here must be a
    // valid decimal.
    return *Decimal::parse(QString::fromLatin1(text));
}

// A value and the text a field format makes of it.
struct Formatted {
    // Any input a formatter accepts: exact text, an integer, a double, a Decimal or an invalid
    // QVariant.
    QVariant value;
    // UTF-8 bytes, converted with fromUtf8 before the comparison.
    const char *expected;
};

void expectFormats(const std::function<QString(const QVariant &)> &format,
                   std::initializer_list<Formatted> cases)
{
    for (const Formatted &c : cases)
        EXPECT_EQ(format(c.value), QString::fromUtf8(c.expected)) << c.value.toString().toStdString();
}

} // namespace

// Rounding happens twice, first to four decimals and then to two, and each tie goes to the even
// digit: 0.135 ends 0,14 because 3 is odd, 0.125 and 30.405 end 0,12 and 30,40, and -0.005 reaches
// zero and prints with no minus sign.
TEST(SpedFields, MoneyRoundsToFourThenTwoDecimalsHalvesToEven)
{
    expectFormats(field::money, {
        {exact("1234.5"), "1234,50"},
        {exact("0.125"), "0,12"},
        {exact("0.135"), "0,14"},
        {exact("-3.456"), "-3,46"},
        {exact("1234567.891"), "1234567,89"},
        {exact("1101.245000000"), "1101,24"},
        {exact("30.405"), "30,40"},
        {exact("0.12505"), "0,12"},      // 0,1250 first, then the tie goes to the even 0,12
        {exact("0.12515"), "0,13"},      // 0,1252 first
        {exact("-1.666667"), "-1,67"},
        {exact("-0.005"), "0,00"},
        {exact("0"), "0,00"},
        {QVariant(), "0,00"},            // a missing value is zero
        {QVariant(7), "7,00"},
        {QVariant(qlonglong(-12)), "-12,00"},
        {QVariant(0.135), "0,14"},       // a binary fraction is read as its nearest decimal
        {QVariant::fromValue(dec("2.545")), "2,54"},
    });

    // Text that is not a number is refused with a UserError.
    EXPECT_THROW(field::money(QStringLiteral("abc")), quorin::UserError);
}

// The value is rounded to four decimals first, half to even, and only then rounded to the
// requested count or padded with zeros past it, so 1.23456 becomes 1,2346 and prints 1,23460 with
// five decimals.
TEST(SpedFields, FixedDecimalsHoldFourDecimalsFirst)
{
    const struct {
        const char *value;
        int decimals;
        const char *expected;
    } cases[] = {
        {"2.5", 5, "2,50000"},
        {"1.23456", 5, "1,23460"},   // the fifth decimal is always 0
        {"1.65", 4, "1,6500"},
        {"0.00005", 4, "0,0000"},    // tie at the fifth decimal, to even
        {"0.00015", 4, "0,0002"},
        {"1.0005", 3, "1,000"},      // 1,0005 then to even
        {"1.0015", 3, "1,002"},
        {"-7.12345", 3, "-7,123"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(field::fixed(exact(c.value), c.decimals), c.expected) << c.value;
    // A missing value still prints with the full count of decimals, where integer and date give an
    // empty field.
    EXPECT_EQ(field::fixed(QVariant(), 3), "0,000");
}

// The stored digits are kept as they are, with no rounding and no padding; only trailing zeros and
// a bare comma are dropped, so 10.50 gives 10,5 and 5.00 gives 5.
TEST(SpedFields, StockQuantityReadsAsStored)
{
    expectFormats(field::stockQuantity, {
        {exact("10.50"), "10,5"}, {exact("5.00"), "5"},   {exact("0.00"), "0"},
        {exact("0.05"), "0,05"},  {exact("-2.10"), "-2,1"}, {exact("120"), "120"},
        {QVariant(), "0"},
    });
}

// A pipe or a line break would split a field or a record, so each becomes one space; the ends are
// then trimmed, which is why "FIM|" loses its pipe altogether, while inner runs of spaces are left
// alone.
TEST(SpedFields, TextsAreTrimmedAndCannotBreakTheLine)
{
    expectFormats(field::text, {
        {QStringLiteral("  HOSPITAL  "), "HOSPITAL"},
        {QStringLiteral("\t\x01NOME\x1f "), "NOME"},
        {QStringLiteral("RUA A|B"), "RUA A B"},
        {QStringLiteral("BLOCO A\r\nSALA 3"), "BLOCO A  SALA 3"},
        {QStringLiteral("FIM|"), "FIM"},
        {QStringLiteral("|\r\n"), ""},
        {QStringLiteral("SEM  MUDAR"), "SEM  MUDAR"},
        {QVariant(), ""},
    });
}

TEST(SpedFields, DigitsDatesAndIntegers)
{
    // Only the digits are kept, so a text with none, such as ISENTO, gives an empty field.
    EXPECT_EQ(field::digits(QStringLiteral("12.345.678/0001-95")), "12345678000195");
    EXPECT_EQ(field::digits(QStringLiteral("ISENTO")), "");
    EXPECT_EQ(field::digits(QVariant(3550308)), "3550308");
    EXPECT_EQ(field::digits(QVariant()), "");
    // Day, month and four-digit year with no separators; the time of a QDateTime is ignored.
    EXPECT_EQ(field::date(QDate(2024, 3, 5)), "05032024");
    EXPECT_EQ(field::date(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), "31122024");
    EXPECT_EQ(field::date(QVariant()), "");
    // Zero prints as 0, while a missing value gives an empty field.
    EXPECT_EQ(field::integer(QVariant(0)), "0");
    EXPECT_EQ(field::integer(QVariant(qlonglong(-15))), "-15");
    EXPECT_EQ(field::integer(QVariant()), "");
}

TEST(SpedCodes, InvoiceAndProductCodes)
{
    // In these cases a CFOP beginning with 5 or 6 gives 1 and one beginning with 1 or 2 gives 0;
    // one beginning with 3 and an empty one give an empty field.
    EXPECT_EQ(codes::operationIndicator("5102"), "1");
    EXPECT_EQ(codes::operationIndicator("6102"), "1");
    EXPECT_EQ(codes::operationIndicator("1102"), "0");
    EXPECT_EQ(codes::operationIndicator("2949"), "0");
    EXPECT_EQ(codes::operationIndicator("3102"), "");
    EXPECT_EQ(codes::operationIndicator(""), "");

    EXPECT_EQ(codes::situation("S"), "02");
    EXPECT_EQ(codes::situation("N"), "00");
    // A flag other than S or N gives an empty field.
    EXPECT_EQ(codes::situation("X"), "");

    EXPECT_EQ(codes::itemType("PA"), "00");
    EXPECT_EQ(codes::itemType("MP"), "01");
    EXPECT_EQ(codes::itemType("MC"), "07");
    EXPECT_EQ(codes::itemType("ME"), "99");
    // An unknown or empty product type gives 99.
    EXPECT_EQ(codes::itemType(""), "99");
}

// Several prefixes share one name; the lower-case "cx", the unlisted RL and an empty prefix all
// give DIVERSOS, so the lookup is case-sensitive.
TEST(SpedCodes, UnitNamesOfThePackagingPrefixes)
{
    const char *table[][2] = {
        {"CR", "CARTELA"}, {"CX", "CAIXA"}, {"LT", "LITRO"}, {"DI", "DISPLAY"}, {"DZ", "DUZIA"},
        {"BD", "BALDE"}, {"DP", "DISPLAY"}, {"PO", "POTE"}, {"VD", "VIDRO"}, {"PC", "PACOTE"},
        {"CH", "CHAPA"}, {"FD", "FARDO"}, {"UN", "UNIDADE"}, {"ML", "METRO LINEAR"},
        {"PT", "PACOTE"}, {"CT", "CARTELA"}, {"MT", "METRO"}, {"RL", "DIVERSOS"}, {"cx", "DIVERSOS"},
        {"", "DIVERSOS"},
    };
    for (const auto &row : table)
        EXPECT_EQ(codes::unitName(row[0]), row[1]) << row[0];
}

// The base against the value and the CFOP decide the CST: a base equal to the value gives 000, a
// base below it 020, and a zero base 101 for the CFOPs shown, but 2949 and 1556 give 090 even over
// a full or zero base. Decimals compare exactly, so 3899,99 against 3900 is already 020.
TEST(SpedCodes, IncomingItemSituation)
{
    const struct {
        const char *base;
        const char *value;
        const char *cfop;
        const char *cst;
    } cases[] = {
        {"60", "100", "1403", "020"},     // reduced base before substitution
        {"0", "10", "1102", "101"},
        {"0", "10", "2102", "101"},
        {"0", "10", "1101", "101"},
        {"0", "0", "1102", "101"},        // no 000 without a positive base
        {"5", "3.33", "1949", ""},        // base above the value, CFOP in no list
        {"10", "10", "2102", "000"},
        {"10", "10", "2949", "090"},      // the list before a full base
        {"10", "20", "2403", "020"},
        {"3900", "3900", "1102", "000"},  // 0,26 x 15000 against a base of 3900
        {"3899.99", "3900", "1102", "020"},
        {"0", "20", "1556", "090"},
        {"0", "20", "1403 ", ""},         // the CFOP compares exactly
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes::incomingItemCst(dec(c.base), dec(c.value), c.cfop), c.cst)
            << c.base << " " << c.value << " " << c.cfop;
}

TEST(SpedCodes, OutgoingTotalSituationFromTheTaxCode)
{
    // The tax code is zero-padded to three digits; 1000 and -1 give no situation at all.
    EXPECT_EQ(codes::outgoingTotalCst(20), "020");
    EXPECT_EQ(codes::outgoingTotalCst(0), "000");
    EXPECT_EQ(codes::outgoingTotalCst(100), "100");
    EXPECT_EQ(codes::outgoingTotalCst(5), "005");
    EXPECT_EQ(codes::outgoingTotalCst(1000), std::nullopt);
    EXPECT_EQ(codes::outgoingTotalCst(-1), std::nullopt);
}
