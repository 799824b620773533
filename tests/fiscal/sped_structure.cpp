/*
 * Checks a generated fiscal file the way a validator reads it. structuralProblems splits the bytes
 * into lines, checks CR LF endings and the bar-enclosed form, splits each line into fields whose
 * first is the register, checks field counts against fieldCounts and the register sequence against
 * the fileOrder pattern, then compares every counter with counts it takes itself. The same record
 * list then goes to checkFields, checkDeclarations, checkInvoiceTotals and checkInventoryTotal,
 * which only append to the shared problems list. A line without bars is kept as an empty record,
 * so a record's index stays its line number minus one. Money is compared in integer cents through
 * cents and money.
 */
#include "tests/fiscal/sped_structure.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace sped_test {

namespace {

// Fields per register, REG included, from the published layout 014.
const QHash<QString, int> &fieldCounts()
{
    // Each count includes REG, and because a line is split between its outer bars an empty last
    // field still counts: |0001|0| gives two fields.
    static const QHash<QString, int> counts = {
        {"0000", 15}, {"0001", 2},  {"0005", 10}, {"0100", 14}, {"0150", 13}, {"0190", 3},
        {"0200", 13}, {"0400", 3},  {"0450", 3},  {"0990", 2},  {"B001", 2},  {"B990", 2},
        {"C001", 2},  {"C100", 29}, {"C170", 38}, {"C190", 12}, {"C990", 2},  {"D001", 2},
        {"D990", 2},  {"E001", 2},  {"E100", 3},  {"E110", 15}, {"E990", 2},  {"G001", 2},
        {"G990", 2},  {"H001", 2},  {"H005", 4},  {"H010", 11}, {"H990", 2},  {"K001", 2},
        {"K100", 3},  {"K200", 6},  {"K990", 2},  {"1001", 2},  {"1010", 14}, {"1990", 2},
        {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2},
    };
    return counts;
}

// The registers in file order, with their repetitions and nesting.
const QRegularExpression &fileOrder()
{
    // Matched against the registers joined by single spaces plus a trailing space; the anchors
    // make it cover the whole file, so an extra, missing or misplaced register fails. C100 C170
    // C170 C190 C100 C190 passes the C block, while a C170 after a C190 of the same invoice does
    // not; a bar-less line adds an empty register and a double space, which also fails.
    static const QRegularExpression order(QStringLiteral(
        "^0000 0001 0005 0100 (0150 )*(0190 )*(0200 )*(0400 )*0450 0990 "
        "B001 B990 "
        "C001 (C100 (C170 )*(C190 )*)*C990 "
        "D001 D990 E001 E100 E110 E990 G001 G990 "
        "H001 (H005 (H010 )*)?H990 "
        "K001 K100 (K200 )*K990 "
        "1001 1010 1990 "
        "9001 (9900 )+9990 9999 $"));
    return order;
}

QString blockOf(const QString &reg)
{
    // The block is the first character, so 0990 closes block 0 and 9999 is counted in block 9.
    return reg.left(1);
}

// Fields numbered as in the published layout (REG is field 1).
struct FieldAt {
    const char *reg;
    // One-based, as fieldOf expects.
    int number;
};

// Code fields of a fixed length, checked when filled.
const struct {
    FieldAt field;
    int length;
} CodeFields[] = {
    {{"0000", 4}, 8},   {{"0000", 5}, 8},   {{"0000", 7}, 14},  {{"0000", 9}, 2},
    {{"0000", 11}, 7},  {{"0150", 4}, 5},   {{"0150", 5}, 14},  {{"0150", 6}, 11},
    {{"0150", 8}, 7},   {{"0200", 7}, 2},   {{"C100", 5}, 2},   {{"C100", 6}, 2},
    {{"C100", 9}, 44},  {{"C100", 10}, 8},  {{"C100", 11}, 8},  {{"C170", 10}, 3},
    {{"C170", 11}, 4},  {{"C170", 20}, 2},  {{"C170", 25}, 2},  {{"C170", 31}, 2},
    {{"C190", 2}, 3},   {{"C190", 3}, 4},   {{"E100", 2}, 8},   {{"E100", 3}, 8},
    {{"H005", 2}, 8},   {{"H005", 4}, 2},   {{"K100", 2}, 8},   {{"K100", 3}, 8},
    {{"K200", 2}, 8},
};

// Number fields and the most decimals each allows.
const struct {
    const char *reg;
    std::initializer_list<int> numbers;
    int decimals;
} NumberFields[] = {
    {"0200", {12}, 2},
    {"C100", {12, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 2},
    {"C170", {5}, 5},
    {"C170", {7, 8, 13, 14, 15, 16, 17, 18, 22, 23, 24, 26, 30, 32, 36}, 2},
    {"C170", {28, 34}, 3},
    {"C170", {27, 29, 33, 35}, 4},
    {"C190", {4, 5, 6, 7, 8, 9, 10, 11}, 2},
    {"E110", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 2},
    {"H005", {3}, 2},
    {"H010", {4}, 3},
    {"H010", {5}, 6},
    {"H010", {6, 11}, 2},
    {"K200", {4}, 3},
};

// Codes that a register declares and the fields of other registers that name them.
const struct {
    // Declared codes are collected per rule across the whole file; a use must name one of them,
    // and an empty use passes.
    FieldAt declaration;
    std::initializer_list<FieldAt> uses;
} Declarations[] = {
    {{"0150", 2}, {{"C100", 4}}},
    {{"0190", 2}, {{"0200", 6}, {"C170", 6}, {"H010", 3}}},
    {{"0200", 2}, {{"C170", 3}, {"H010", 2}, {"K200", 3}}},
};

QString fieldOf(const QStringList &record, int number)
{
    // value yields an empty string past the end, so a short record reads as empty fields instead
    // of failing.
    return record.value(number - 1);
}

// A money field in cents ("-1234,5" and "1234,56" alike); 0 when empty.
qint64 cents(const QString &value)
{
    // Worked example: "-1234,5" is negative, magnitude "1234,5", 1234 × 100 = 123400, then "5"
    // padded to "500" and cut to "50", giving 123450 and finally -123450. A third decimal is
    // dropped ("1,239" gives 123), and an empty value gives 0.
    const bool negative = value.startsWith(QLatin1Char('-'));
    const QString magnitude = negative ? value.mid(1) : value;
    const qint64 amount = magnitude.section(QLatin1Char(','), 0, 0).toLongLong() * 100
        + (magnitude.section(QLatin1Char(','), 1, 1) + QStringLiteral("00")).left(2).toLongLong();
    return negative ? -amount : amount;
}

QString money(qint64 amount)
{
    // The sign comes from the amount and the cents are padded to two digits: -5 gives "-0,05".
    return QStringLiteral("%1%2,%3")
        .arg(amount < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(amount) / 100)
        .arg(qAbs(amount) % 100, 2, 10, QLatin1Char('0'));
}

void checkFields(const QList<QStringList> &records, QStringList &problems)
{
    // Capture 2 holds the decimals, so its length is the decimal count; a value with no comma has
    // length 0 there.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(,([0-9]+))?$"));
    for (int i = 0; i < records.size(); ++i) {
        const QStringList &f = records.at(i);
        // Records of bar-less lines are empty and skipped.
        if (f.isEmpty())
            continue;
        for (const auto &code : CodeFields) {
            const QString value = fieldOf(f, code.field.number);
            // The register is compared inside the condition, so every code rule is tried on every
            // line.
            if (f.first() == QLatin1String(code.field.reg) && !value.isEmpty() && value.size() != code.length)
                problems << QStringLiteral("line %1: %2 field %3 is \"%4\", not %5 characters")
                                .arg(i + 1).arg(f.first()).arg(code.field.number).arg(value).arg(code.length);
        }
        for (const auto &rule : NumberFields) {
            if (f.first() != QLatin1String(rule.reg))
                continue;
            for (const int n : rule.numbers) {
                const QString value = fieldOf(f, n);
                const auto match = number.match(value);
                // A malformed value and one with too many decimals share a message, and only a
                // well-formed value is then tested for a minus sign, so a field yields at most one
                // problem: "1,234" in a two-decimal field fails the first test, "-1,23" the
                // second.
                if (!value.isEmpty() && (!match.hasMatch() || match.capturedLength(2) > rule.decimals))
                    problems << QStringLiteral("line %1: %2 field %3 is \"%4\", not a number with at most %5 decimals")
                                    .arg(i + 1).arg(f.first()).arg(n).arg(value).arg(rule.decimals);
                else if (value.startsWith(QLatin1Char('-')))
                    problems << QStringLiteral("line %1: %2 field %3 is \"%4\", a negative number")
                                    .arg(i + 1).arg(f.first()).arg(n).arg(value);
            }
        }
    }
}

void checkDeclarations(const QList<QStringList> &records, QStringList &problems)
{
    for (const auto &rule : Declarations) {
        // A fresh set per rule, so codes of one register never satisfy uses meant for another.
        QSet<QString> declared;
        for (const QStringList &f : records) {
            if (f.value(0) != QLatin1String(rule.declaration.reg))
                continue;
            const QString code = fieldOf(f, rule.declaration.number);
            // An empty declaring field is also a code, so two such lines are reported as a repeat.
            if (declared.contains(code))
                problems << QStringLiteral("%1 declares %2 twice").arg(f.first(), code);
            declared.insert(code);
        }
        // Uses are checked against declarations anywhere in the file, not only earlier ones.
        for (int i = 0; i < records.size(); ++i) {
            const QStringList &f = records.at(i);
            for (const FieldAt &use : rule.uses) {
                const QString code = fieldOf(f, use.number);
                if (f.value(0) == QLatin1String(use.reg) && !code.isEmpty() && !declared.contains(code))
                    problems << QStringLiteral("line %1: %2 names %3, which no %4 line declares")
                                    .arg(i + 1).arg(f.first(), code, QLatin1String(rule.declaration.reg));
            }
        }
    }
}

// C170 fields summed by the C190 line of their CST, CFOP and rate -> the C190 field.
const struct {
    // item is the C170 field summed, total the C190 field it must equal, name the label in
    // messages; C170 field 15 sums into C190 field 7, for example.
    int item;
    int total;
    const char *name;
} ItemSums[] = {{7, 5, "VL_OPR"}, {13, 6, "VL_BC_ICMS"}, {15, 7, "VL_ICMS"}};

// The ICMS of a regular invoice: its C100 base and value are the sums of its C190
// lines, and every CST, CFOP and rate of its C170 lines has its C190 line, whose
// operation value, base and ICMS are the sums of those lines as written.
void checkInvoiceTotals(const QList<QStringList> &records, QStringList &problems)
{
    for (int i = 0; i < records.size(); ++i) {
        const QStringList &invoice = records.at(i);
        // Only C100 lines whose field 6 is 00 are checked; any other invoice is skipped whole.
        if (invoice.value(0) != QLatin1String("C100") || fieldOf(invoice, 6) != QLatin1String("00"))
            continue;
        qint64 base = 0;
        qint64 icms = 0;
        QSet<QString> totals;
        QList<QPair<int, QString>> items;
        QHash<QString, QList<qint64>> itemSums; // per CST/CFOP/rate, in the order of ItemSums
        QList<QPair<int, QString>> totalLines;
        // An invoice's lines are the C170 and C190 lines right after it; the first other register,
        // the next C100 included, ends the scan.
        for (int j = i + 1; j < records.size(); ++j) {
            const QStringList &detail = records.at(j);
            if (detail.value(0) == QLatin1String("C170")) {
                // C170 fields 10, 11 and 14 joined by slashes must equal C190 fields 2, 3 and 4 as
                // text, so a rate written as "18" on one and "18,00" on the other does not match.
                const QString key = QStringList({fieldOf(detail, 10), fieldOf(detail, 11), fieldOf(detail, 14)})
                                        .join(QLatin1Char('/'));
                items.append({j, key});
                QList<qint64> &sums = itemSums[key];
                // resize turns a new entry into three zeros and leaves an existing one alone, so
                // sums accumulate over the invoice's items.
                sums.resize(std::size(ItemSums));
                for (qsizetype k = 0; k < sums.size(); ++k)
                    sums[k] += cents(fieldOf(detail, ItemSums[k].item));
            } else if (detail.value(0) == QLatin1String("C190")) {
                const QString key = QStringList({fieldOf(detail, 2), fieldOf(detail, 3), fieldOf(detail, 4)})
                                        .join(QLatin1Char('/'));
                totals.insert(key);
                totalLines.append({j, key});
                // C190 fields 6 and 7 add up for comparison with C100 fields 21 and 22.
                base += cents(fieldOf(detail, 6));
                icms += cents(fieldOf(detail, 7));
            } else {
                break;
            }
        }
        const QString number = fieldOf(invoice, 8);
        for (const auto &[line, key] : std::as_const(totalLines)) {
            // A C190 whose key no C170 has gets an empty list, so its own totals go unchecked,
            // though it still counts toward the C100 sums.
            const QList<qint64> sums = itemSums.value(key);
            for (qsizetype k = 0; k < sums.size(); ++k) {
                const QString written = fieldOf(records.at(line), ItemSums[k].total);
                if (cents(written) != sums.at(k))
                    problems << QStringLiteral("line %1: C190 %2 of C100 %3 says %4 %5, its C170 lines sum %6")
                                    .arg(line + 1).arg(key, number, QLatin1String(ItemSums[k].name), written,
                                                       money(sums.at(k)));
            }
        }
        // Compared in cents, so "100,5" and "100,50" are equal.
        if (cents(fieldOf(invoice, 21)) != base || cents(fieldOf(invoice, 22)) != icms)
            problems << QStringLiteral("line %1: C100 %2 says ICMS base %3 and ICMS %4, its C190 lines sum %5 and %6")
                            .arg(i + 1).arg(number, fieldOf(invoice, 21), fieldOf(invoice, 22), money(base), money(icms));
        for (const auto &[line, key] : std::as_const(items)) {
            if (!totals.contains(key))
                problems << QStringLiteral("line %1: C170 CST/CFOP/rate %2 of C100 %3 has no C190 line")
                                .arg(line + 1).arg(key, number);
        }
    }
}

// The inventory's value is the sum of its items' values as written.
void checkInventoryTotal(const QList<QStringList> &records, QStringList &problems)
{
    qint64 items = 0;
    QString total;
    // Only the last H005 value is kept, and every H010 of the file is summed together.
    for (const QStringList &f : records) {
        if (f.value(0) == QLatin1String("H005"))
            total = fieldOf(f, 3);
        else if (f.value(0) == QLatin1String("H010"))
            items += cents(fieldOf(f, 6));
    }
    // A file without H005 leaves total null and is not checked.
    if (!total.isNull() && cents(total) != items)
        problems << QStringLiteral("H005 says %1, its H010 lines sum %2").arg(total, money(items));
}

} // namespace

QStringList linesOf(const QByteArray &file)
{
    QStringList lines;
    // Split on LF alone, then one trailing CR dropped, so a bare CR elsewhere stays inside the
    // line.
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Latin-1 maps each byte to one character, so no byte is lost whatever the file's
        // encoding.
        lines << QString::fromLatin1(line);
    }
    // The final CR LF leaves an empty last piece, which is dropped: "|9999|1|\r\n" gives one line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList structuralProblems(const QByteArray &file)
{
    QStringList problems;
    // Every LF and every CR must belong to a CR LF pair; "a\nb\r\n" has two LFs but one pair.
    if (!file.endsWith("\r\n"))
        problems << QStringLiteral("the file does not end with CR LF");
    if (file.count('\n') != file.count("\r\n") || file.count('\r') != file.count("\r\n"))
        problems << QStringLiteral("a line break other than CR LF");

    const QStringList lines = linesOf(file);
    QStringList regs;
    QList<QStringList> records;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // The size test catches a lone bar, which both starts and ends with a bar.
        if (!line.startsWith(QLatin1Char('|')) || !line.endsWith(QLatin1Char('|')) || line.size() < 2) {
            problems << QStringLiteral("line %1 is not enclosed in bars: %2").arg(i + 1).arg(line);
            regs << QString();
            records << QStringList();
            continue;
        }
        const QStringList fields = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        regs << fields.first();
        records << fields;
        const auto expected = fieldCounts().constFind(fields.first());
        if (expected == fieldCounts().constEnd())
            problems << QStringLiteral("line %1: unknown register %2").arg(i + 1).arg(fields.first());
        else if (fields.size() != *expected)
            problems << QStringLiteral("line %1: %2 has %3 fields, expected %4")
                            .arg(i + 1).arg(fields.first()).arg(fields.size()).arg(*expected);
    }
    // The trailing space lets the pattern's final "9999 " match.
    if (!fileOrder().match(regs.join(QLatin1Char(' ')) + QLatin1Char(' ')).hasMatch())
        problems << QStringLiteral("registers out of order: %1").arg(regs.join(QLatin1Char(' ')));

    QMap<QString, int> perRegister;
    QMap<QString, int> perBlock;
    for (const QString &reg : regs) {
        ++perRegister[reg];
        ++perBlock[blockOf(reg)];
    }
    QMap<QString, int> summarised;
    int itemNumber = 0;
    for (int i = 0; i < records.size(); ++i) {
        const QStringList &f = records.at(i);
        // Records with fewer than two fields, bar-less lines included, carry no counter and are
        // skipped.
        if (f.size() < 2)
            continue;
        const QString &reg = f.first();
        // Each block closing except 9990 must give its block's line count, its own opening and
        // closing included; 9990 has its own branch and message below.
        if (reg.endsWith(QLatin1String("990")) && reg != QLatin1String("9990")
            && f.at(1).toInt() != perBlock.value(blockOf(reg)))
            problems << QStringLiteral("%1 says %2, block %3 has %4 lines")
                            .arg(reg, f.at(1), blockOf(reg)).arg(perBlock.value(blockOf(reg)));
        if (reg == QLatin1String("9990") && f.at(1).toInt() != perBlock.value(QStringLiteral("9")))
            problems << QStringLiteral("9990 says %1, block 9 has %2 lines").arg(f.at(1)).arg(perBlock.value("9"));
        // 9999 counts every line of the file, itself included.
        if (reg == QLatin1String("9999") && f.at(1).toInt() != lines.size())
            problems << QStringLiteral("9999 says %1, the file has %2 lines").arg(f.at(1)).arg(lines.size());
        if (reg == QLatin1String("9900") && f.size() == 3) {
            if (summarised.contains(f.at(1)))
                problems << QStringLiteral("9900 lists %1 twice").arg(f.at(1));
            // After a repeat is reported, the last listing of that register is the one compared.
            summarised[f.at(1)] = f.at(2).toInt();
        }
        // Item numbers restart with each invoice and must run 1, 2, 3; the counter advances even
        // on a mismatch, so after items numbered 1 and 3 the next expected number is 3.
        if (reg == QLatin1String("C100"))
            itemNumber = 0;
        if (reg == QLatin1String("C170") && f.at(1).toInt() != ++itemNumber)
            problems << QStringLiteral("line %1: C170 numbered %2, expected %3").arg(i + 1).arg(f.at(1)).arg(itemNumber);
    }
    checkFields(records, problems);
    checkDeclarations(records, problems);
    checkInvoiceTotals(records, problems);
    checkInventoryTotal(records, problems);
    // Every register present, 9900 itself included, must be listed.
    for (auto it = perRegister.cbegin(); it != perRegister.cend(); ++it) {
        if (!summarised.contains(it.key()))
            problems << QStringLiteral("9900 does not list %1").arg(it.key());
    }
    // A listed register absent from the file is compared with 0.
    for (auto it = summarised.cbegin(); it != summarised.cend(); ++it) {
        if (it.value() != perRegister.value(it.key()))
            problems << QStringLiteral("9900 says %1 for %2, the file has %3")
                            .arg(it.value()).arg(it.key()).arg(perRegister.value(it.key()));
    }
    return problems;
}

} // namespace sped_test
