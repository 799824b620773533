// Loading rows into a client dataset and its grid model, against reading the same
// rows with a forward-only QSqlQuery; and the memory a loaded row takes.
//   bench_data [ROWS] [RUNS]
#include "db/loader/DatabaseLoader.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/SimpleDataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The seven columns of the table writeScript creates; plainIteration and the dataset both run this
// same statement, so both read the same rows.
const char *const Select = "SELECT COD_EMP, COD_ITEM, DES_ITEM, VLR_PRECO, QTD, DAT_CAD, FLAG FROM ITEM";

// Writes an isql script into folder and returns its path: SET TERM makes ^ the terminator so the
// semicolons inside the EXECUTE BLOCK stay part of it, and the block inserts rows numbered from 1.
// For N = 4 the row holds price 5.00, quantity 0.500 and flag 'S'.
QString writeScript(const QString &folder, int rows)
{
    const QString path = folder + QStringLiteral("/bench.sql");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream(&file) << "CREATE TABLE ITEM (COD_EMP INTEGER NOT NULL, COD_ITEM INTEGER NOT NULL, "
                          "DES_ITEM VARCHAR(40), VLR_PRECO NUMERIC(15,2), QTD NUMERIC(15,3), DAT_CAD DATE, "
                          "FLAG CHAR(1), PRIMARY KEY (COD_EMP, COD_ITEM));\n"
                          "SET TERM ^ ;\n"
                          "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN\n"
                          "  WHILE (N <= "
                       << rows
                       << ") DO BEGIN\n"
                          "    INSERT INTO ITEM VALUES (1, :N, 'PRODUTO NUMERO ' || :N, :N * 1.25, :N * 0.125,\n"
                          "                             DATEADD(MOD(:N, 3650) DAY TO DATE '2015-01-01'),\n"
                          "                             IIF(MOD(:N, 2) = 0, 'S', 'N'));\n"
                          "    N = N + 1;\n"
                          "  END\n"
                          "END^\n"
                          "SET TERM ; ^\n";
    return path;
}

long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages; multiplied by the page size it
    // gives bytes, and the result is 0 when the file cannot be read.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * sysconf(_SC_PAGESIZE);
}

// Times one forward-only pass that touches every value of every row, and stores in rows how many
// were read.
double plainIteration(QSqlDatabase &db, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(Select));
    const int columns = q.record().count();
    rows = 0;
    qint64 sink = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            sink += q.value(c).isValid() ? 1 : 0;
        ++rows;
    }
    q.finish();
    const double ms = timer.nsecsElapsed() / 1e6;
    // sink is never negative, so nothing prints; the test only gives the loop's reads a use.
    if (sink < 0)
        std::printf("%lld\n", static_cast<long long>(sink));
    return ms;
}

// Closing first makes open a full reload, and only that open is timed; a model whose row count
// differs from the dataset's is reported on stderr without ending the run.
double dataSetLoad(quorin::data::SimpleDataSet &ds, quorin::data::DataSetModel &model)
{
    ds.close();
    QElapsedTimer timer;
    timer.start();
    ds.open(); // the model follows the dataset's reset
    const double ms = timer.nsecsElapsed() / 1e6;
    if (model.rowCount() != ds.recordCount())
        std::fprintf(stderr, "the model shows %d rows of %d\n", model.rowCount(), ds.recordCount());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir dir;
    const QString database = dir.path() + QStringLiteral("/bench.fdb");
    quorin::db::LoadOptions options;
    options.overwrite = true;
    quorin::db::DatabaseLoader::create(database, {writeScript(dir.path(), rows)}, options);

    quorin::ConnectionParams params;
    params.database = database;
    params.password = options.password;
    QSqlDatabase db = quorin::addFirebirdConnection(QStringLiteral("bench"), params);
    quorin::openOrThrow(db);

    int read = 0;
    plainIteration(db, read); // warm the engine's cache
    quorin::data::SimpleDataSet ds([db] { return db; }, QString::fromLatin1(Select));
    quorin::data::DataSetModel model;
    model.setDataSet(&ds);

    // Memory first, while no rows were held yet: freed rows would be reused later.
    const long before = residentBytes();
    ds.open();
    const long after = residentBytes();
    // max keeps zero rows from dividing by zero. For example, 20,000,000 bytes more after loading
    // 100,000 rows give 200 bytes a row.
    const double perRow = double(after - before) / std::max(1, ds.recordCount());

    std::vector<double> plain, loaded;
    for (int i = 0; i < runs; ++i) {
        plain.push_back(plainIteration(db, read));
        loaded.push_back(dataSetLoad(ds, model));
    }
    std::sort(plain.begin(), plain.end());
    std::sort(loaded.begin(), loaded.end());
    // Sorted, the middle entry is the median: with 5 runs, the third fastest; a single run uses
    // its one time.
    const double plainMs = plain[plain.size() / 2];
    const double loadedMs = loaded[loaded.size() / 2];


    std::printf("rows: %d (%d columns)\n", read, ds.fieldCount());
    std::printf("plain QSqlQuery iteration: %.1f ms (median of %d)\n", plainMs, runs);
    std::printf("client dataset + grid model: %.1f ms (median of %d)\n", loadedMs, runs);
    // Above 1 the dataset is slower: 100 ms loaded against 80 ms plain prints 1.25x.
    std::printf("ratio: %.2fx (goal <= 1.5x)\n", loadedMs / plainMs);
    std::printf("memory per loaded row: %.0f bytes\n", perRow);
    ds.close();
    return 0;
}
