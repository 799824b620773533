// The monthly fiscal file for one month of the demo data at scale 10 (the baseline)
// and for the same month four times larger: a copy of the database in which the
// month's invoices of both directions with their items, the products they name with
// their packagings, and the stock snapshots from the month's start to the first day
// after it are each there four times (three copies under shifted codes). Prints the
// counts of both, the time of each, their ratio (goal: at most 4.4) and the share of
// the time spent outside the database queries.
//   bench_sped [YEAR MONTH] [RUNS]      (default: November 2026, 3 runs)
#include "db/loader/DatabaseLoader.h"
#include "fiscal/sped/SpedChains.h"
#include "fiscal/sped/SpedGeneration.h"
#include "fiscal/sped/SpedIdentification.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/Connection.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace quorin;

namespace {

// The one password the loader sets on both databases and each connection opens them with.
const QString Password = QStringLiteral("masterkey");

// One database's best times and the file the generation wrote; print() derives the share outside
// the queries as (totalMs - queriesMs) / totalMs, so 400 ms total with 300 ms of queries prints
// 25.0%.
struct Measure {
    double totalMs = 0;   // the whole file
    double queriesMs = 0; // the register queries and the checks' queries alone
    qint64 bytes = 0;
    // Counted as '\n' bytes in the written file.
    int lines = 0;
};

// The fastest of exactly `runs` runs, in milliseconds; with `runs` at zero or below the loop never
// runs and 1e300 comes back.
double bestMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Writes the taxpayer and accountant sections, with CRLF line endings, to the file named by
// SpedIdentification::fileName(); the path is `folder` and that name joined as they stand, with no
// separator added, and any earlier file is truncated.
void writeIdentification(const QString &folder)
{
    QFile ini(folder + sped::SpedIdentification::fileName());
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[Contribuinte]\r\nNome=QVT INDUSTRIA\r\nFantasia=QVT\r\nCNPJ=12345678000195\r\nUF=SP\r\n"
              "IE=669123456110\r\nCodMunicipio=3552205\r\nCEP=18087000\r\nEndereco=RUA A\r\nNumero=1\r\n"
              "Complemento=\r\nBairro=CENTRO\r\n[Contabilista]\r\nNome=CONTABIL\r\nCPF=12345678909\r\n"
              "CRC=1SP123456/SP\r\nCNPJ=98765432000110\r\nCEP=18087000\r\nEndereco=RUA B\r\n"
              "Numero=2\r\nBairro=CENTRO\r\nEmail=\r\nCodMunicipio=3552205\r\n");
}

// Each database needs its own connection name ("base", "large"), since addFirebirdConnection
// registers the connection under that name.
QSqlDatabase connect(const QString &path, const QString &name)
{
    ConnectionParams params;
    params.database = path;
    params.password = Password;
    QSqlDatabase database = addFirebirdConnection(name, params);
    openOrThrow(database);
    return database;
}

// Throws with the driver's error text and the statement on the next line, so a failed copy or
// statistics command shows its SQL.
void exec(QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw std::runtime_error((query.lastError().text() + QStringLiteral("\n") + sql).toStdString());
}

// The first column of the first row as an integer; a failed statement or one with no row throws
// rather than counting as zero.
qint64 count(QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql) || !query.next())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query.value(0).toLongLong();
}

// The month's rows the fiscal file reads, counted.
struct Volume {
    qint64 invoices = 0;      // outgoing of series 01 and incoming
    qint64 invoiceItems = 0;  // their items
    qint64 products = 0;      // products with their packagings
    qint64 stockRows = 0;     // stock snapshot rows from the month's start on
};

// Products are counted over the whole table, not the month, while stock rows run to stockTo, one
// day past the month's end.
Volume volume(QSqlDatabase &database, const QString &from, const QString &to, const QString &stockTo)
{
    // From ISO dates, e.g. " BETWEEN '2026-11-01' AND '2026-11-30'" for November.
    const QString period = QStringLiteral(" BETWEEN '%1' AND '%2'").arg(from, to);
    Volume v;
    v.invoices = count(database, "SELECT COUNT(*) FROM NOTA_CAB WHERE COD_SERIE = '01' AND DAT_EMISSAO" + period)
        + count(database, "SELECT COUNT(*) FROM NOTA_CAB_ENT WHERE DAT_ENTRADA" + period);
    v.invoiceItems = count(database, "SELECT COUNT(*) FROM NOTA_ITENS I JOIN NOTA_CAB C ON C.COD_EMP = I.COD_EMP "
                                     "AND C.COD_NOTA_FISCAL = I.COD_NOTA_FISCAL AND C.COD_SERIE = I.COD_SERIE "
                                     "WHERE C.COD_SERIE = '01' AND C.DAT_EMISSAO" + period)
        + count(database, "SELECT COUNT(*) FROM NOTA_ITENS_ENT I JOIN NOTA_CAB_ENT C ON C.COD_EMP = I.COD_EMP "
                          "AND C.COD_NOTA_FISCAL = I.COD_NOTA_FISCAL AND C.COD_SERIE = I.COD_SERIE "
                          "AND C.COD_FORNECEDOR = I.COD_FORNECEDOR WHERE C.DAT_ENTRADA" + period);
    v.products = count(database, "SELECT COUNT(*) FROM PRODUTO");
    v.stockRows = count(database, QStringLiteral("SELECT COUNT(*) FROM ESTOQUE_DIARIO WHERE DATA BETWEEN '%1' AND '%2'")
                                      .arg(from, stockTo));
    return v;
}

// Copies the rows of a table that the condition selects, with some columns replaced
// by expressions over the row (the other columns as they are).
void copyRows(QSqlDatabase &database, const QString &table, const QString &where,
              const QHash<QString, QString> &replaced)
{
    // Column names come from the system catalog in field order, trimmed; each is either its
    // replacement expression or "T.<name>", so a PRODUTO copy selects "T.COD_PRODUTO + 1000000"
    // beside every other column unchanged.
    QSqlQuery columns(database);
    columns.exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION").arg(table));
    QStringList names;
    QStringList values;
    while (columns.next()) {
        const QString name = columns.value(0).toString();
        names << name;
        values << replaced.value(name, QStringLiteral("T.") + name);
    }
    // The INSERT reads from the same table aliased T, so `where` and the replacements refer to the
    // source row.
    exec(database, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 T WHERE %4")
                       .arg(table, names.join(", "), values.join(", "), where));
}

// Adds three copies of the month under shifted invoice numbers and product codes.
void quadruple(QSqlDatabase &database, const QString &from, const QString &to, const QString &stockTo)
{
    const QString period = QStringLiteral(" BETWEEN '%1' AND '%2'").arg(from, to);
    // Only codes under 1000000 are copied, so rounds 2 and 3 copy the original rows and not the
    // copies of round 1.
    const QString original = QStringLiteral("T.COD_PRODUTO < 1000000");
    // Round k shifts products by k million and invoice numbers by k hundred million: product 42
    // becomes 1000042, 2000042 and 3000042.
    for (int k = 1; k <= 3; ++k) {
        const QString product = QStringLiteral("T.COD_PRODUTO + %1").arg(k * 1000000);
        const QString number = QStringLiteral("T.COD_NOTA_FISCAL + %1").arg(k * 100000000);
        // Products, packagings and stock snapshots take the same shift, so each copied packaging
        // and snapshot names its copied product.
        copyRows(database, "PRODUTO", original, {{"COD_PRODUTO", product}});
        copyRows(database, "EMBALAGEM", original, {{"COD_PRODUTO", product}});
        copyRows(database, "ESTOQUE_DIARIO",
                 original + QStringLiteral(" AND T.DATA BETWEEN '%1' AND '%2'").arg(from, stockTo),
                 {{"COD_PRODUTO", product}});
        // Headers are copied before items; the items' EXISTS looks for a month header of series
        // '01' with the item's own number, and the bound on T.COD_NOTA_FISCAL keeps copied items
        // out of later rounds.
        copyRows(database, "NOTA_CAB",
                 "T.COD_SERIE = '01' AND T.DAT_EMISSAO" + period + " AND T.COD_NOTA_FISCAL < 100000000",
                 {{"COD_NOTA_FISCAL", number}});
        // Items take both shifts, so a copied item points at a copied header and a copied product.
        copyRows(database, "NOTA_ITENS",
                 "EXISTS (SELECT 1 FROM NOTA_CAB C WHERE C.COD_EMP = T.COD_EMP AND C.COD_NOTA_FISCAL = "
                 "T.COD_NOTA_FISCAL AND C.COD_SERIE = T.COD_SERIE AND C.COD_SERIE = '01' AND C.DAT_EMISSAO" + period
                     + ") AND T.COD_NOTA_FISCAL < 100000000",
                 {{"COD_NOTA_FISCAL", number}, {"COD_PRODUTO", product}});
        // Incoming invoices follow the same pattern, with the supplier also part of the key that
        // ties items to their header.
        copyRows(database, "NOTA_CAB_ENT", "T.DAT_ENTRADA" + period + " AND T.COD_NOTA_FISCAL < 100000000",
                 {{"COD_NOTA_FISCAL", number}});
        copyRows(database, "NOTA_ITENS_ENT",
                 "EXISTS (SELECT 1 FROM NOTA_CAB_ENT C WHERE C.COD_EMP = T.COD_EMP AND C.COD_NOTA_FISCAL = "
                 "T.COD_NOTA_FISCAL AND C.COD_SERIE = T.COD_SERIE AND C.COD_FORNECEDOR = T.COD_FORNECEDOR "
                 "AND C.DAT_ENTRADA" + period + ") AND T.COD_NOTA_FISCAL < 100000000",
                 {{"COD_NOTA_FISCAL", number}, {"COD_PRODUTO", product}});
    }
    // Fresh index selectivity for the grown tables.
    QSqlQuery indexes(database);
    // SET STATISTICS recomputes each index's selectivity over the grown rows; the names are all
    // read first, then each index is recomputed.
    indexes.exec("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                 "('PRODUTO', 'EMBALAGEM', 'ESTOQUE_DIARIO', 'NOTA_CAB', 'NOTA_ITENS', 'NOTA_CAB_ENT', "
                 "'NOTA_ITENS_ENT')");
    QStringList names;
    while (indexes.next())
        names << indexes.value(0).toString();
    for (const QString &name : names)
        exec(database, QStringLiteral("SET STATISTICS INDEX %1").arg(name));
}

// The first run's output path is kept and its time ignored; totalMs is then the best whole
// generation, and queriesMs the best of the chains' queries alone, opened for the options and then
// stockWithoutPackaging for the month's last day.
Measure measure(QSqlDatabase &database, const sped::SpedOptions &options, int runs)
{
    const auto ignore = [](const QString &) {};
    const sped::SpedGeneration generation(database, ignore);
    const sped::SpedChains chains(database, ignore);
    Measure m;
    const QString file = generation.run(options); // warms the engine's cache
    m.totalMs = bestMs(runs, [&] { generation.run(options); });
    m.queriesMs = bestMs(runs, [&] {
        chains.open(options);
        chains.stockWithoutPackaging(options.dtFinal);
    });
    QFile written(file);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    m.bytes = bytes.size();
    m.lines = int(bytes.count('\n'));
    return m;
}

void print(const char *name, const Volume &v)
{
    std::printf("%-10s %8lld invoices %8lld invoice items %8lld products %8lld stock rows\n", name,
                static_cast<long long>(v.invoices), static_cast<long long>(v.invoiceItems),
                static_cast<long long>(v.products), static_cast<long long>(v.stockRows));
}

void print(const char *name, const Measure &m)
{
    std::printf("%-10s %8d lines %10lld bytes %10.1f ms total %10.1f ms queries %5.1f%% outside queries\n",
                name, m.lines, static_cast<long long>(m.bytes), m.totalMs, m.queriesMs,
                100.0 * (m.totalMs - m.queriesMs) / m.totalMs);
}

} // namespace

// With one argument it is the run count; with two, year and month; with three, year, month and
// runs: "bench_sped 5" times November 2026 five times, "bench_sped 2026 3" March 2026 three times.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int year = args.size() >= 2 ? args.at(0).toInt() : 2026;
    const int month = args.size() >= 2 ? args.at(1).toInt() : 11;
    const int runs = args.size() == 1 ? args.at(0).toInt() : args.size() >= 3 ? args.at(2).toInt() : 3;

    QTemporaryDir dir;
    // The variable and the program folder both point into the temporary directory before the
    // identification file is written to programFolder().
    qputenv("QUORIN_DRIVE_C", (dir.path() + QStringLiteral("/C")).toUtf8());
    setProgramFolder(dir.path());
    writeIdentification(programFolder());

    sped::SpedOptions options;
    // The whole month, e.g. 2026-11-01 to 2026-11-30, with the inventory dated on its last day and
    // block H on.
    options.dtInicial = QDate(year, month, 1);
    options.dtFinal = QDate(year, month, options.dtInicial.daysInMonth());
    options.dtInventario = options.dtFinal;
    options.blocoH = true;

    try {
        const QString basePath = dir.path() + QStringLiteral("/base.fdb");
        const QString largePath = dir.path() + QStringLiteral("/large.fdb");
        db::LoadOptions load;
        load.overwrite = true;
        load.password = Password;
        load.demoScale = 10;
        // Built once at scale 10 and copied as a file before any connection opens it, so both
        // databases start from identical data.
        db::DatabaseLoader::create(basePath, db::DatabaseLoader::standardScripts(true), load);
        if (!QFile::copy(basePath, largePath))
            throw std::runtime_error("cannot copy the base database");

        const QString from = options.dtInicial.toString(Qt::ISODate);
        const QString to = options.dtFinal.toString(Qt::ISODate);
        // The day after the month, e.g. 2026-12-01 for November, the end of the stock snapshot
        // range.
        const QString stockTo = options.dtFinal.addDays(1).toString(Qt::ISODate);
        QSqlDatabase base = connect(basePath, QStringLiteral("base"));
        QSqlDatabase large = connect(largePath, QStringLiteral("large"));
        // Only the copy grows; both volumes are counted afterwards, so the printed count ratios
        // show how near each table came to four.
        quadruple(large, from, to, stockTo);
        const Volume baseVolume = volume(base, from, to, stockTo);
        const Volume largeVolume = volume(large, from, to, stockTo);

        // The base is measured before the large copy, each over its own `runs`.
        const Measure baseTime = measure(base, options, runs);
        const Measure largeTime = measure(large, options, runs);
        std::printf("month %02d/%d, best of %d runs, with the inventory\n", month, year, runs);
        print("base", baseVolume);
        print("4x", largeVolume);
        // Each denominator is at least 1, so an empty base count gives the large count rather than
        // a division by zero.
        std::printf("counts 4x / base: invoices %.2f, invoice items %.2f, products %.2f, stock rows %.2f\n",
                    double(largeVolume.invoices) / std::max<qint64>(baseVolume.invoices, 1),
                    double(largeVolume.invoiceItems) / std::max<qint64>(baseVolume.invoiceItems, 1),
                    double(largeVolume.products) / std::max<qint64>(baseVolume.products, 1),
                    double(largeVolume.stockRows) / std::max<qint64>(baseVolume.stockRows, 1));
        print("base", baseTime);
        print("4x", largeTime);
        std::printf("ratio 4x / base: %.2f (goal <= 4.4); lines %.2f\n", largeTime.totalMs / baseTime.totalMs,
                    double(largeTime.lines) / std::max(baseTime.lines, 1));
    } catch (const std::exception &e) {
        // Any failure from building, copying, counting or generating ends here with its message
        // and exit status 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
