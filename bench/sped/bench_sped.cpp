// The monthly fiscal file for one month of the demo data at scale 10 (the baseline)
// and at scale 40 (a month four times larger), each in its own database built by the
// demo generator. Prints the time of each, their ratio (goal: at most 4.4) and the
// share of the time spent outside the database queries.
//   bench_sped [YEAR MONTH] [RUNS]      (default: November 2026, 3 runs)
#include "db/loader/DatabaseLoader.h"
#include "fiscal/sped/SpedChains.h"
#include "fiscal/sped/SpedGeneration.h"
#include "fiscal/sped/SpedIdentification.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quorin;

namespace {

const QString Password = QStringLiteral("masterkey");

struct Measure {
    double totalMs = 0;   // the whole file
    double queriesMs = 0; // the register queries and the checks' queries alone
    qint64 bytes = 0;
    int lines = 0;
};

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

Measure measure(const QString &path, int scale, const sped::SpedOptions &options, int runs)
{
    db::LoadOptions load;
    load.overwrite = true;
    load.password = Password;
    load.demoScale = scale;
    db::DatabaseLoader::create(path, db::DatabaseLoader::standardScripts(true), load);

    ConnectionParams params;
    params.database = path;
    params.password = Password;
    QSqlDatabase database = addFirebirdConnection(QStringLiteral("bench%1").arg(scale), params);
    openOrThrow(database);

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
    database.close();
    return m;
}

void print(const char *name, const Measure &m)
{
    std::printf("%-10s %8d lines %10lld bytes %10.1f ms total %10.1f ms queries %5.1f%% outside queries\n",
                name, m.lines, static_cast<long long>(m.bytes), m.totalMs, m.queriesMs,
                100.0 * (m.totalMs - m.queriesMs) / m.totalMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int year = args.size() >= 2 ? args.at(0).toInt() : 2026;
    const int month = args.size() >= 2 ? args.at(1).toInt() : 11;
    const int runs = args.size() == 1 ? args.at(0).toInt() : args.size() >= 3 ? args.at(2).toInt() : 3;

    QTemporaryDir dir;
    qputenv("QUORIN_DRIVE_C", (dir.path() + QStringLiteral("/C")).toUtf8());
    setProgramFolder(dir.path());
    writeIdentification(programFolder());

    sped::SpedOptions options;
    options.dtInicial = QDate(year, month, 1);
    options.dtFinal = QDate(year, month, options.dtInicial.daysInMonth());
    options.dtInventario = options.dtFinal;
    options.blocoH = true;

    try {
        const Measure base = measure(dir.path() + QStringLiteral("/scale10.fdb"), 10, options, runs);
        const Measure large = measure(dir.path() + QStringLiteral("/scale40.fdb"), 40, options, runs);
        std::printf("month %02d/%d, best of %d runs, with the inventory\n", month, year, runs);
        print("scale 10", base);
        print("scale 40", large);
        std::printf("ratio scale 40 / scale 10: %.2f (goal <= 4.4); lines %.2f\n",
                    large.totalMs / base.totalMs, double(large.lines) / std::max(base.lines, 1));
        if (base.lines < 200)
            std::printf("note: the month holds little demo data; the ratio says little\n");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
