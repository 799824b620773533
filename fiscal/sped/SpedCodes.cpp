/*
 * Maps invoice, product and packaging values to the fiscal file's codes through fixed branches and
 * tables. Incoming item CSTs come from an ordered rule list. Each rule may restrict the CFOP and
 * tests the base against the value, and the first rule that holds gives the code. Unit names come
 * from a prefix table with a catch-all default.
 */
#include "fiscal/sped/SpedCodes.h"

#include "shell/unt_auxiliar.h"

#include <QStringList>
#include <vector>

namespace quorin::sped::codes {

using data::Decimal;

namespace {

// What a CST rule demands of the ICMS base B and the value V.
enum class BaseTest {
    Any,
    Zero,              // B = 0
    Reduced,           // 0 < B < V
    FullAndPositive,   // B = V and B > 0
};

struct CstRule {
    const char *code;
    BaseTest base;
    QStringList cfops; // empty: any CFOP
};

// A rule that lists CFOPs rejects any other CFOP before its base test runs.
bool holds(const CstRule &rule, const Decimal &b, const Decimal &v, const QString &cfop)
{
    if (!rule.cfops.isEmpty() && !rule.cfops.contains(cfop))
        return false;
    const Decimal zero;
    switch (rule.base) {
    case BaseTest::Any: return true;
    case BaseTest::Zero: return b == zero;
    // Example: B 80.00 with V 100.00 is reduced; B 100.00 with V 100.00 is not, and falls to
    // FullAndPositive instead.
    case BaseTest::Reduced: return b > zero && b < v;
    case BaseTest::FullAndPositive: return b == v && b > zero;
    }
    // Unreached for the four enum values; it keeps every path returning.
    return false;
}

// A CST field holds one code: the first of the rule whose test holds.
QString firstHolding(const std::vector<CstRule> &rules, const Decimal &b, const Decimal &v,
                     const QString &cfop)
{
    // Order decides the result where rules overlap: a reduced base gives 020 even under a CFOP
    // listed by a later rule.
    for (const CstRule &rule : rules) {
        if (holds(rule, b, v, cfop))
            return QLatin1String(rule.code);
    }
    return QString();
}

struct UnitName {
    const char *prefix;
    const char *name;
};

// Two prefixes can share a name (DI and DP both give DISPLAY). Matching is exact and
// case-sensitive, and an unlisted prefix gives DIVERSOS.
constexpr UnitName UnitNames[] = {
    {"CR", "CARTELA"}, {"CX", "CAIXA"},   {"LT", "LITRO"},   {"DI", "DISPLAY"},
    {"DZ", "DUZIA"},   {"BD", "BALDE"},   {"DP", "DISPLAY"}, {"PO", "POTE"},
    {"VD", "VIDRO"},   {"PC", "PACOTE"},  {"CH", "CHAPA"},   {"FD", "FARDO"},
    {"UN", "UNIDADE"}, {"ML", "METRO LINEAR"}, {"PT", "PACOTE"}, {"CT", "CARTELA"},
    {"MT", "METRO"},
};

} // namespace

QString operationIndicator(const QString &cfop)
{
    // An empty CFOP gives a null QChar, which matches no digit, so it yields no value.
    const QChar first = cfop.isEmpty() ? QChar() : cfop.at(0);
    if (first == QLatin1Char('5') || first == QLatin1Char('6'))
        return QStringLiteral("1");
    if (first == QLatin1Char('1') || first == QLatin1Char('2'))
        return QStringLiteral("0");
    return QString();
}

QString situation(const QString &staDevCancel)
{
    if (staDevCancel == QLatin1String("S"))
        return Cancelled;
    if (staDevCancel == QLatin1String("N"))
        return Regular;
    return QString();
}

QString itemType(const QString &tipoProd)
{
    if (tipoProd == QLatin1String("PA"))
        return QStringLiteral("00");
    if (tipoProd == QLatin1String("MP"))
        return QStringLiteral("01");
    if (tipoProd == QLatin1String("MC"))
        return QStringLiteral("07");
    return QStringLiteral("99");
}

QString unitName(const QString &prefix)
{
    for (const UnitName &unit : UnitNames) {
        if (prefix == QLatin1String(unit.prefix))
            return QLatin1String(unit.name);
    }
    return QStringLiteral("DIVERSOS");
}

QString incomingItemCst(const Decimal &base, const Decimal &value, const QString &cfop)
{
    // Built once, on the first call. Example: B 0, V 50, CFOP 1403 fails 020 and the 101 rules,
    // then matches 060. B 0, V 50, CFOP 5102 matches nothing, since 000 needs B equal to V and
    // positive, so the result is empty.
    static const std::vector<CstRule> rules = {
        {"020", BaseTest::Reduced, {}},
        {"101", BaseTest::Zero, {"2102"}},
        {"101", BaseTest::Zero, {"1102"}},
        {"101", BaseTest::Zero, {"1101"}},
        {"060", BaseTest::Any, {"1403"}},
        {"060", BaseTest::Any, {"2403"}},
        {"090", BaseTest::Any,
         {"1556", "1000", "1653", "1551", "1902", "2923", "2901", "2556", "2916", "2949", "2551"}},
        {"000", BaseTest::FullAndPositive, {}},
    };
    return firstHolding(rules, base, value, cfop);
}

std::optional<QString> outgoingTotalCst(qint64 taxCode)
{
    // Negative or four-digit codes give none rather than a signed or longer string.
    if (taxCode < 0 || taxCode > 999)
        return std::nullopt;
    return zeros_esquerda(taxCode, 3);
}

} // namespace quorin::sped::codes
