// How reports grow with the company's data. Builds the demo database at scale 1 and
// at scale 10 and prints three ratios, each measured in this run:
//   dataset growth ratio X   every report dataset of the report dataset tables opened
//                            for the year at scale 10 against scale 1, the worst of them
//                            (goal: at most 12, linear in the data);
//   composer growth ratio X  "Venda produto por cliente" (grouped, with group sums)
//                            composed from 3x its rows against 1x (goal: at most 3.3);
//   bytes per row X          the peak heap of producing the 3x report (dataset opened,
//                            rows read, pages composed, PDF written) per printed row
//                            (goal: at most 1000);
//   production growth ratio X   every production report dataset and every list of the
//                            production data module, each opened for one typical search,
//                            at scale 10 against scale 1: the worst of those whose rows
//                            grow with the data, or that sum such rows (goal: at most 12);
//   status list growth ratio X  the same, the worst of those whose rows do not grow, such
//                            as a status tab for one shipment (goal: at most 2).
//   bench_report_scale [RUNS]   (default 3; the best of the runs counts)
#include "HeapCounter.h"

#include "commercial/reportdata/ReportDataSetTable.h"
#include "commercial/reportdata/ReportSql.h"
#include "db/loader/DatabaseLoader.h"
#include "platform/data/Connection.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/SqlCatalog.h"
#include "platform/data/SqlQuery.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/output/PdfWriter.h"
#include "production/dm/ProducaoComponents.h"
#include "production/reportdata/ProductionReportData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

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

// --- production: one search per dataset or list, the same case of the demo at both
// scales. The demo's first forty-seven orders keep their numbers at every scale (further
// rounds add orders of their own), so "of order N" names the same case.

// Columns of order N's first row.
QString ofOrder(const QString &columns, const char *order)
{
    return QStringLiteral("SELECT FIRST 1 %1 FROM ORDEM_PRODUCAO WHERE COD_ORDEM_PROD = '%2' "
                          "ORDER BY COD_PROD_MATPRI").arg(columns, QLatin1String(order));
}

// Constant values.
QString constants(const QString &columns)
{
    return QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(columns);
}

struct Search {
    QString statement;    // the dataset or list
    QString values;       // a statement whose columns, named like the parameters, give their values
    bool summary = false; // sums rows that grow with the data into rows that do not
    QString variant = {}; // tells two searches of one list apart

    QString label() const { return variant.isEmpty() ? statement : statement + ", " + variant; }
};

// Order 1 went all the way to the release; 32 is approved and waits for its release, 34
// awaits the test report, 36 is back from sterilisation, 38 is shipped and invoiced, 43
// has its lot, 44 waits for its lot, 45 for its RHP; order 5's RHP has loss movements.
QVector<Search> productionSearches()
{
    const auto rhpOf = [](const char *order) { return ofOrder("COD_RHP", order); };
    const auto shipmentOf = [](const char *order) {
        return ofOrder("COD_REMESSA_ESTERILIZACAO AS COD_REMESSA", order);
    };
    const QString rhpPrint = rhpOf("1");
    const QString product = ofOrder("COD_PROD_ACAB AS COD_PROD", "1");
    const QString reportPeriod = "DATE '2026-01-01' AS DT_INICIO, DATE '2026-12-31' AS DT_FIM";
    const QString lossPeriod = "DATE '2026-01-01' AS DT_INI, DATE '2026-12-31' AS DT_FIM";
    return {
        {"sdsRHP", rhpPrint},
        {"sdsRHPFio", rhpPrint},
        {"sdsRHPAgulha", rhpPrint},
        {"sdsRHPRotulo", rhpPrint},
        {"sdsRHPEnvelope", rhpPrint},
        {"sdsRHPEnvPouch", rhpPrint},
        {"sdsPP", ofOrder("COD_PP", "1")},
        {"sdsREMESSA", shipmentOf("1")},
        {"sdsEtqProd", ofOrder("COD_RHP, 48 AS NUMREG", "32")},
        {"sdsOPAberto", constants("0 AS STINI, 5 AS STFIM, " + reportPeriod)},
        {"sdsRastreabilidade", ofOrder("COD_LOTE AS NUM_LOTE", "1")},
        {"sdsRastreabilidadeInversa", ofOrder("NUM_LOTE_MATPRIM AS NUM_LOTE, COD_PROD_MATPRI AS COD_MAT_PRI", "1")},
        {"sdsRelPerdas", constants(reportPeriod), true},

        {"cdsContNum", constants("1 AS COD_EMP, 'COD_RHP' AS DESC_OPE")},
        {"cdsFormProd", ofOrder("COD_PROD_ACAB", "1")},
        {"cdsConFormCad", ofOrder("COD_PROD_ACAB", "1")},
        {"cdsValidaMatPrima", product},
        {"cdsValidaEstMatPrima", product},
        {"cdsBuscaMatPri", product},
        {"cdsGerarRHP", ofOrder("COD_PP", "45")},
        {"cdsRHPGerada", ofOrder("COD_PP", "43")},
        {"cdsGerarLote", rhpOf("44")},
        {"cdsLoteGerado", rhpOf("43")},
        {"cdsAltData", rhpOf("43")},
        {"cdsMovOPEsterilizacao", rhpOf("43")},
        {"cdsMovOPRetEsterilizacao", shipmentOf("38")},
        {"cdsMovOPEnvTesteEst", shipmentOf("36")},
        {"cdsMovOPRetTesteEst", shipmentOf("34")},
        {"cdsLiberarRHPVenda", rhpOf("32")},
        {"cdsBuscaMatPriSec", ofOrder("COD_PROD_ACAB AS COD_PROD", "32")},
        {"cdsManOrdemProducao", rhpOf("43")},
        {"cdsConsRastInv", ofOrder("COD_LOTE", "1")},
        {"cdsConsPerdasRHP", ofOrder("COD_RHP, " + lossPeriod, "5"), false, "one RHP"},
        {"cdsConsPerdasRHP", constants("'' AS COD_RHP, " + lossPeriod), false, "every RHP"},
        {"sdsListaPerdas", rhpOf("5")},
    };
}

// The statement of a production report dataset or data-module list.
QString productionStatement(const QString &name)
{
    static const QHash<QString, QString> catalog =
        data::loadSqlCatalog(QStringLiteral(":/dm/producao/producao.sql"));
    const auto found = catalog.constFind(name);
    return found != catalog.constEnd() ? *found
                                       : production::expandStatusTexts(reportdata::reportStatement(name));
}

// Every production report dataset and data-module list: with its search, or with none
// when it takes no parameters. One that takes parameters and has no search stops the
// benchmark, so that no list drops out of the figures unseen.
QVector<Search> everyProductionSearch()
{
    QVector<QPair<QString, bool>> statements; // name, takes parameters
    for (const auto &row : production::productionReportDataSets())
        statements.append({row.dataSet, !row.params.isEmpty()});
    for (const auto &list : dmproducao::simpleDataSets())
        statements.append({list.name, !list.params.isEmpty()});
    for (const auto &chain : dmproducao::chains())
        statements.append({chain.client, !chain.params.isEmpty()});

    const QVector<Search> searches = productionSearches();
    QVector<Search> all;
    for (const auto &[name, parameters] : statements) {
        const qsizetype before = all.size();
        for (const Search &search : searches)
            if (search.statement == name)
                all << search;
        if (all.size() > before)
            continue;
        if (parameters)
            throw std::runtime_error(("no search for " + name).toStdString());
        all.append({name, {}});
    }
    return all;
}

using Binder = std::function<void(data::SimpleDataSet &, const data::ConnectionSource &)>;

// Sets each parameter from the search's column of the same name.
Binder searchBinder(const QString &values)
{
    return [values](data::SimpleDataSet &dataSet, const data::ConnectionSource &connection) {
        if (values.isEmpty())
            return;
        data::SqlQuery query(connection, values);
        QSqlQuery &result = query.execute();
        if (!result.next())
            throw std::runtime_error(("no values from " + values).toStdString());
        const QSqlRecord record = result.record();
        for (int i = 0; i < dataSet.params().count(); ++i) {
            data::Param &param = dataSet.params()[i];
            const int column = record.indexOf(param.name());
            if (column < 0)
                throw std::runtime_error(("no value for " + param.name() + " in " + values).toStdString());
            param.setValue(result.value(column));
        }
    };
}

// A dataset opened on its own connection, reopened for each timing.
class TimedOpen
{
public:
    TimedOpen(const QString &sql, const data::ConnectionSource &connection, const Binder &bind)
        : m_dataSet(connection, sql)
    {
        bind(m_dataSet, connection);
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

struct Growth {
    int rowsSmall = 0;
    int rowsLarge = 0;
    double ratio = 0;
};

// Opens a statement at both scales and prints its rows, times and their ratio.
Growth measure(const QString &label, const QString &sql, const data::ConnectionSource &small,
               const data::ConnectionSource &large, const Binder &bind, int runs)
{
    TimedOpen a(sql, small, bind), b(sql, large, bind);
    timeBoth(a, b, runs);
    const double ratio = b.best / std::max(a.best, 1.0);
    std::printf("  %-28s %7d rows %9.1f ms   %8d rows %9.1f ms   x%.1f\n", qPrintable(label), a.rows, a.best,
                b.rows, b.best, ratio);
    std::fflush(stdout);
    return {a.rows, b.rows, ratio};
}

// The worst ratio of a group and what had it.
struct Worst {
    double ratio = 0;
    QString name;
    void take(double r, const QString &n)
    {
        if (r > ratio) {
            ratio = r;
            name = n;
        }
    }
};

} // namespace

// The data module's statements are a resource of the production library.
static void loadResources()
{
    Q_INIT_RESOURCE(dm_producao);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    std::printf("building the demo databases at scale 1 and 10...\n");
    std::fflush(stdout);
    const data::ConnectionSource small = buildDemo(dir.filePath(QStringLiteral("scale1.fdb")), 1);
    const data::ConnectionSource large = buildDemo(dir.filePath(QStringLiteral("scale10.fdb")), 10);

    // --- commercial report datasets
    Worst datasets;
    QVector<reportdata::ReportDataSetRow> tables = reportdata::salesReportDataSets();
    tables += reportdata::otherReportDataSets();
    for (const reportdata::ReportDataSetRow &row : tables) {
        const auto bind = [&row](data::SimpleDataSet &dataSet, const data::ConnectionSource &connection) {
            bindTypicalValues(row, connection, dataSet);
        };
        datasets.take(measure(row.dataSet, reportdata::reportStatement(row.dataSet), small, large, bind, runs)
                          .ratio,
                      row.dataSet);
    }

    // --- production report datasets and data-module lists
    loadResources();
    QStringList productionDataSets;
    for (const auto &row : production::productionReportDataSets())
        productionDataSets << row.dataSet;
    Worst growing, steady;
    for (const Search &search : everyProductionSearch()) {
        const Growth growth = measure(search.label(), productionStatement(search.statement), small, large,
                                      searchBinder(search.values), runs);
        if (productionDataSets.contains(search.statement))
            datasets.take(growth.ratio, search.label());
        (search.summary || growth.rowsLarge > growth.rowsSmall ? growing : steady).take(growth.ratio, search.label());
    }
    std::printf("  worst dataset: %s; worst growing production list: %s; worst steady one: %s\n",
                qPrintable(datasets.name), qPrintable(growing.name), qPrintable(steady.name));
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
    std::printf("dataset growth ratio %.2f\n", datasets.ratio);
    std::printf("composer growth ratio %.2f\n", composeLarge / std::max(composeSmall, 0.001));
    std::printf("bytes per row %.0f\n", bytesPerRow);
    std::printf("production growth ratio %.2f\n", growing.ratio);
    std::printf("status list growth ratio %.2f\n", steady.ratio);
    return 0;
}
