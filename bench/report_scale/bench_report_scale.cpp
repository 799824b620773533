// How reports grow with the company's data. Builds the demo database at scale 1 and
// at scale 10 and prints three ratios, each measured in this run:
//   dataset growth ratio X   every report dataset of the report dataset tables opened
//                            for the year at scale 10 against scale 1, the worst of them
//                            (goal: at most 12, linear in the data);
//   composer growth ratio X  "Venda produto por cliente" (grouped, with group sums)
//                            composed from 3x its rows against 1x (goal: at most 3.3);
//   bytes per row X          the peak heap of producing the 3x report (dataset opened,
//                            rows read, pages composed, PDF written) per printed row
//                            (goal: at most 1000).
//   bench_report_scale [RUNS]   (default 3; the best of the runs counts)
#include "HeapCounter.h"

#include "commercial/reportdata/ReportDataSetTable.h"
#include "commercial/reportdata/ReportSql.h"
#include "db/loader/DatabaseLoader.h"
#include "platform/data/Connection.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/SqlQuery.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/output/PdfWriter.h"
#include "production/reportdata/ProductionReportData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quorin;

namespace {

const QString Password = QStringLiteral("masterkey");
const QDate YearStart(2026, 1, 1);
const QDate YearEnd(2026, 12, 31);

// The fastest of at least `runs` runs, and of more while they take under a quarter of a
// second in all, so that a query of a few milliseconds is timed as surely as a long one.
double bestMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < runs || (total.elapsed() < 250 && i < 50); ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

data::ConnectionSource buildDemo(const QString &path, int scale)
{
    db::LoadOptions load;
    load.overwrite = true;
    load.password = Password;
    load.demoScale = scale;
    db::DatabaseLoader::create(path, db::DatabaseLoader::standardScripts(true), load);
    ConnectionParams params;
    params.database = path;
    params.password = Password;
    const QString name = QStringLiteral("scale%1").arg(scale);
    QSqlDatabase database = addFirebirdConnection(name, params);
    openOrThrow(database);
    return data::connectionNamed(name);
}

// A code that has rows in the year: the busiest one of its kind.
QVariant busiestCode(const data::ConnectionSource &connection, const QString &parameter)
{
    static const QHash<QString, QString> statements = {
        {"COD_VENDEDOR", "SELECT FIRST 1 COD_VENDEDOR FROM NOTA_CAB GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_VEND", "SELECT FIRST 1 COD_VENDEDOR FROM NOTA_CAB GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_CLIE", "SELECT FIRST 1 COD_CLIENTE FROM NOTA_CAB GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_CLIENTE", "SELECT FIRST 1 COD_CLIENTE FROM NOTA_CAB GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_PROD", "SELECT FIRST 1 COD_PRODUTO FROM NOTA_ITENS GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_PRODUTO", "SELECT FIRST 1 COD_PRODUTO FROM NOTA_ITENS GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_CIDADE", "SELECT FIRST 1 L.COD_CIDADE FROM NOTA_CAB N JOIN CLIENTE L ON L.COD_EMP = N.COD_EMP "
                       "AND L.COD_CLIENTE = N.COD_CLIENTE GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_REDE", "SELECT FIRST 1 L.COD_REDE FROM NOTA_CAB N JOIN CLIENTE L ON L.COD_EMP = N.COD_EMP "
                     "AND L.COD_CLIENTE = N.COD_CLIENTE WHERE L.COD_REDE IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_FORN", "SELECT FIRST 1 COD_FORNECEDOR FROM PRODUTO WHERE COD_FORNECEDOR IS NOT NULL GROUP BY 1 "
                     "ORDER BY COUNT(*) DESC"},
        {"COD_CARGA", "SELECT FIRST 1 COD_CARGA FROM NOTA_CAB WHERE COD_CARGA > 0 GROUP BY 1 ORDER BY COUNT(*) DESC"},
        {"COD_NOTA_FISCAL", "SELECT FIRST 1 COD_NOTA_FISCAL FROM NOTA_CAB ORDER BY COD_NOTA_FISCAL DESC"},
        {"COD_RHP", "SELECT FIRST 1 COD_RHP FROM ORDEM_PRODUCAO WHERE COD_RHP <> 'G' ORDER BY COD_RHP DESC"},
        {"COD_PP", "SELECT FIRST 1 COD_PP FROM ORDEM_PRODUCAO WHERE COD_PP <> 'G' ORDER BY COD_PP DESC"},
        {"COD_REMESSA", "SELECT FIRST 1 COD_REMESSA_ESTERILIZACAO FROM ORDEM_PRODUCAO "
                        "ORDER BY COD_REMESSA_ESTERILIZACAO DESC NULLS LAST"},
        {"NUM_LOTE", "SELECT FIRST 1 NUM_LOTE_MATPRIM FROM ORDEM_PRODUCAO GROUP BY 1 ORDER BY COUNT(*) DESC"},
    };
    const QString sql = statements.value(parameter.toUpper());
    if (sql.isEmpty())
        return 1;
    data::SqlQuery query(connection, sql);
    QSqlQuery &result = query.execute();
    return result.next() ? result.value(0) : QVariant(1);
}

void bindTypicalValues(const reportdata::ReportDataSetRow &row, const data::ConnectionSource &connection,
                       data::SimpleDataSet &dataSet)
{
    for (const reportdata::ReportParam &param : row.params) {
        QVariant value;
        switch (param.source) {
        case reportdata::ParamSource::Date:
            value = param.control == QLatin1String("DateTimePicker2") ? YearEnd : YearStart;
            break;
        case reportdata::ParamSource::Code: value = busiestCode(connection, param.name); break;
        case reportdata::ParamSource::CodeOrAll: value = QVariant(); break;
        case reportdata::ParamSource::CodeOrZero: value = 0; break;
        case reportdata::ParamSource::Text: value = QString(); break;
        case reportdata::ParamSource::TrimmedText:
        case reportdata::ParamSource::WindowValue: value = busiestCode(connection, param.name); break;
        case reportdata::ParamSource::Choice: value = param.values.last().toLongLong(); break;
        case reportdata::ParamSource::Check:
        case reportdata::ParamSource::Fixed: value = param.values.value(0); break;
        }
        dataSet.paramByName(param.name).setValue(value);
    }
}

// A dataset opened on its own connection, reopened for each timing.
class TimedOpen
{
public:
    TimedOpen(const reportdata::ReportDataSetRow &row, const data::ConnectionSource &connection)
        : m_dataSet(connection, production::expandStatusTexts(reportdata::reportStatement(row.dataSet)))
    {
        bindTypicalValues(row, connection, m_dataSet);
    }
    void run()
    {
        QElapsedTimer timer;
        timer.start();
        m_dataSet.close();
        m_dataSet.open();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        rows = m_dataSet.recordCount();
    }
    double best = 1e300;
    int rows = 0;

private:
    data::SimpleDataSet m_dataSet;
};

// The two scales take turns, at least `runs` times each and more while the pair takes
// under half a second in all, so that a passing load on the machine hits both alike.
void timeBoth(TimedOpen &small, TimedOpen &large, int runs)
{
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < runs || (total.elapsed() < 500 && i < 50); ++i) {
        small.run();
        large.run();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    std::printf("building the demo databases at scale 1 and 10...\n");
    std::fflush(stdout);
    const data::ConnectionSource small = buildDemo(dir.filePath(QStringLiteral("scale1.fdb")), 1);
    const data::ConnectionSource large = buildDemo(dir.filePath(QStringLiteral("scale10.fdb")), 10);

    // --- datasets
    double worst = 0;
    QString worstName;
    QVector<reportdata::ReportDataSetRow> tables = reportdata::salesReportDataSets();
    tables += reportdata::otherReportDataSets();
    tables += production::productionReportDataSets();
    for (const reportdata::ReportDataSetRow &row : tables) {
        TimedOpen a(row, small), b(row, large);
        timeBoth(a, b, runs);
        const double ratio = b.best / std::max(a.best, 1.0);
        std::printf("  %-28s %7d rows %9.1f ms   %8d rows %9.1f ms   x%.1f\n", qPrintable(row.dataSet), a.rows,
                    a.best, b.rows, b.best, ratio);
        if (ratio > worst) {
            worst = ratio;
            worstName = row.dataSet;
        }
    }
    std::printf("  worst: %s\n", qPrintable(worstName));
    std::fflush(stdout);

    // --- composer and memory: "Venda produto por cliente" for the year at scale 10
    const report::ReportProjectDefinition project =
        report::readProjectFile(QStringLiteral(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav"));
    const report::ReportLayout *layout = project.find(QStringLiteral("rptvndclieprod"));
    const auto *row = &*std::find_if(reportdata::salesReportDataSets().begin(), reportdata::salesReportDataSets().end(),
                                     [](const auto &r) { return r.dataSet == QLatin1String("sdsvndclieprod"); });

    double composeSmall = 0, composeLarge = 0;
    int printedRows = 0;
    const std::size_t before = heap::live();
    heap::resetPeak();
    {
        data::SimpleDataSet dataSet(large, reportdata::reportStatement(row->dataSet));
        bindTypicalValues(*row, large, dataSet);
        dataSet.open();
        report::ReportInput input;
        input.layout = layout;
        input.rows = report::RowSet::readAll(dataSet);
        input.printedAt = QDateTime::currentDateTime();
        printedRows = input.rows.size();
        const report::Document document = report::composeReport(input);
        QFile pdf(dir.filePath(QStringLiteral("report.pdf")));
        pdf.open(QIODevice::WriteOnly);
        report::writePdf(document, pdf);
    }
    const double bytesPerRow = double(heap::peak() - before) / std::max(printedRows, 1);

    {
        data::SimpleDataSet dataSet(large, reportdata::reportStatement(row->dataSet));
        bindTypicalValues(*row, large, dataSet);
        dataSet.open();
        const int third = dataSet.recordCount() / 3;
        report::ReportInput smallInput, largeInput;
        smallInput.layout = largeInput.layout = layout;
        smallInput.printedAt = largeInput.printedAt = QDateTime::currentDateTime();
        smallInput.rows = report::RowSet::read(dataSet, 0, third);
        largeInput.rows = report::RowSet::read(dataSet, 0, third * 3);
        // Taking turns, so that a passing load on the machine hits both alike.
        composeSmall = composeLarge = 1e300;
        for (int i = 0; i < runs; ++i) {
            composeSmall = std::min(composeSmall, bestMs(1, [&] { report::composeReport(smallInput); }));
            composeLarge = std::min(composeLarge, bestMs(1, [&] { report::composeReport(largeInput); }));
        }
        std::printf("  %s composed: %d rows %.1f ms, %d rows %.1f ms\n", qPrintable(layout->name), third,
                    composeSmall, third * 3, composeLarge);
    }
    std::printf("  %s produced: %d printed rows, peak heap %.1f MB\n", qPrintable(layout->name), printedRows,
                (heap::peak() - before) / 1e6);
    std::printf("dataset growth ratio %.2f\n", worst);
    std::printf("composer growth ratio %.2f\n", composeLarge / std::max(composeSmall, 0.001));
    std::printf("bytes per row %.0f\n", bytesPerRow);
    return 0;
}
