/*
 * Exercises the production data module TdmProducao against a fresh copy of the schema-only
 * database. It checks that the counter hands out consecutive numbers per key, that two threads or
 * two processes drawing numbers at once never collide, and that some dataset fields have fixed
 * kinds and types. The concurrency tests bypass the module and call dmproducao::nextNumber through
 * a StoredProc on their own connection to PRC_GERA_NUM. The process test runs a separate
 * workstation program under the engine copy set up by classicEngine, and reads its standard output
 * for the numbers and the other station's row count.
 */
#include "platform/data/StoredProc.h"
#include "production/dm/NumberCounter.h"
#include "production/unt_dm_producao.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using namespace quorin::data;

class DmProducao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own copy, so counters always begin without rows.
        database = env.copyDatabase(quorin::test::Template::Schema);
        // Points the settings at the copy, so every TdmProducao built in a test opens it.
        env.writeSettings(database);
    }

    quorin::test::TestEnvironment env;
    QString database;
};

TEST_F(DmProducao, CountersHandOutConsecutiveNumbersFromOne)
{
    TdmProducao module;
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 1); // a key without a row starts at 1
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 2);
    // Keys count independently: COD_LOTE starts at 1 even after two COD_RHP numbers.
    EXPECT_EQ(module.GeraNumero("COD_LOTE"), 1);
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 3);

    ClientDataSet &counter = module.cds("cdsContNum");
    // Parameters are set before open. The row then shows 3, so the table keeps the last number
    // handed out, not the next one.
    module.query("sqldsContNum").paramByName("COD_EMP").setAsInteger(1);
    module.query("sqldsContNum").paramByName("DESC_OPE").setAsString("COD_RHP");
    counter.open();
    EXPECT_EQ(counter.fieldByName("VLR_CODIGO")->asInteger(), 3);
}

// Two workstations asking for numbers at the same moment.
TEST_F(DmProducao, TwoConnectionsAtOnceNeverGetTheSameNumber)
{
    constexpr int callsEach = 40;
    QVector<int> numbers[2];
    QVector<QString> errors(2);
    // Each thread opens its own named connection, because a Qt database connection may only be
    // used from the thread that created it.
    auto workstation = [&](int index) {
        const QString name = QStringLiteral("workstation%1").arg(index);
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open(name, database);
            StoredProc spGeraContNum([db] { return db; }, "PRC_GERA_NUM",
                                     {{"COD_EMP", FieldType::Integer}, {"DESC_OPER", FieldType::String}});
            // A failure is stored as text, so it shows in the expectations below instead of
            // escaping the thread function.
            try {
                for (int i = 0; i < callsEach; ++i)
                    numbers[index] << dmproducao::nextNumber(spGeraContNum, "COD_ORDEM_PRODUCAO");
            } catch (const std::exception &e) {
                errors[index] = QString::fromStdString(e.what());
            }
        }
        // database(name, false) fetches the connection without opening it again, only so it can be
        // closed.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    };
    std::unique_ptr<QThread> threads[2] = {
        std::unique_ptr<QThread>(QThread::create(workstation, 0)),
        std::unique_ptr<QThread>(QThread::create(workstation, 1)),
    };
    // Both threads start before either is waited on, so their calls overlap.
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();

    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // Merging both lists gives 80 distinct numbers, none above 80. With the counter starting at 1,
    // as the first test shows, that means exactly 1 to 80 with no repeat or gap.
    QSet<int> distinct;
    for (const auto &list : numbers) {
        for (int n : list)
            distinct.insert(n);
    }
    EXPECT_EQ(distinct.size(), 2 * callsEach);
    EXPECT_EQ(*std::max_element(distinct.begin(), distinct.end()), 2 * callsEach);
}

TEST_F(DmProducao, LotChoiceFieldsLiveWithTheRowsOnly)
{
    // COD_PROD is set before open; the checks read field definitions, not row values.
    TdmProducao module;
    ClientDataSet &lots = module.cds("cdsBuscaMatPri");
    module.query("sqldsBuscaMatPri").paramByName("COD_PROD").setAsInteger(1);
    lots.open();
    EXPECT_EQ(lots.fieldByName("Marcado")->kind(), FieldKind::InternalCalc);
    EXPECT_EQ(lots.fieldByName("Totalabaixar")->dataType(), FieldType::Float);
    EXPECT_EQ(module.cds("cdsFormProd").fieldByName("DESCRICAO2")->size(), 40);
}

namespace {

// A private copy of the embedded engine's folder whose configuration runs it in
// Classic mode, in which several processes share one database file as several
// workstations share it through a server; and its own lock folder.
QProcessEnvironment classicEngine(const QString &root)
{
    // Fixed location of the system's Firebird 3.0 engine, which is the source of the copy.
    const QString engine = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
    const QString folder = root + "/firebird";
    QDir().mkpath(folder);
    QDir().mkpath(root + "/firebird-lock");
    // The engine finds its modules from the real folder of each file, so the folders
    // are copied.
    for (const QFileInfo &entry : QDir(engine).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The original configuration is replaced below, and the headers are not needed.
        if (entry.fileName() == "firebird.conf" || entry.fileName() == "include")
            continue;
        if (!entry.isDir()) {
            // canonicalFilePath resolves links, so the copy holds the files themselves rather than
            // links into the shared folder.
            QFile::copy(entry.canonicalFilePath(), folder + "/" + entry.fileName());
            continue;
        }
        QDir().mkpath(folder + "/" + entry.fileName());
        // Only one level of subfolders is copied, and only the plain files in each.
        for (const QFileInfo &file : QDir(entry.absoluteFilePath()).entryInfoList(QDir::Files))
            QFile::copy(file.canonicalFilePath(), folder + "/" + entry.fileName() + "/" + file.fileName());
    }
    QFile conf(folder + "/firebird.conf");
    conf.open(QIODevice::WriteOnly);
    // The written configuration holds just this one setting.
    conf.write("ServerMode = Classic\n");
    conf.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes the engine load the copy, and FIREBIRD_LOCK gives it a lock folder under the
    // test root.
    environment.insert("FIREBIRD", folder);
    environment.insert("FIREBIRD_LOCK", root + "/firebird-lock");
    return environment;
}

} // namespace

// Two workstations, each a process of its own, take numbers and save rows at the
// same time on one database: no number is handed out twice, and each sees every row
// the other committed.
TEST_F(DmProducao, TwoProcessesAtOnceShareTheCounterAndSeeEachOthersRows)
{
    constexpr int callsEach = 60;
    const QProcessEnvironment environment = classicEngine(env.root());
    QProcess stations[2];
    // Both stations get the same environment, so both run the Classic copy with one lock folder;
    // all of them start before any wait.
    for (int i = 0; i < 2; ++i) {
        stations[i].setProcessEnvironment(environment);
        // The arguments are the database file, the station number 1 or 2, the number of calls to
        // make, and the test root.
        stations[i].start(QStringLiteral(QUORIN_TEST_WORKSTATION),
                          {database, QString::number(i + 1), QString::number(callsEach), env.root()});
    }
    QSet<int> distinct;
    for (QProcess &station : stations) {
        // Each station has up to two minutes to finish.
        ASSERT_TRUE(station.waitForFinished(120000));
        const QString out = QString::fromUtf8(station.readAllStandardOutput());
        ASSERT_EQ(station.exitCode(), 0) << station.readAllStandardError().toStdString();
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        // The program prints exactly two lines: "numbers" followed by its numbers separated by
        // spaces, and "other" followed by the count of the other station's rows it saw.
        ASSERT_EQ(lines.size(), 2) << out.toStdString();
        const QStringList numbers = lines[0].mid(QString("numbers ").size()).split(' ');
        EXPECT_EQ(numbers.size(), callsEach);
        for (const QString &n : numbers)
            distinct.insert(n.toInt());
        // Each station must see all 60 rows the other committed.
        EXPECT_EQ(lines[1], QString("other %1").arg(callsEach));
    }
    // As in the thread test, 120 distinct numbers topped by 120 leave neither a repeat nor a gap.
    EXPECT_EQ(distinct.size(), 2 * callsEach);
    EXPECT_EQ(*std::max_element(distinct.begin(), distinct.end()), 2 * callsEach);
}
