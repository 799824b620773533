#include "db/loader/DatabaseLoader.h"
#include "platform/data/Connection.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

using quorin::db::DatabaseLoader;
using quorin::db::LoadError;
using quorin::db::LoadOptions;

class LoaderTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_env.root() + QLatin1Char('/') + name; }

    QString script(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QString loadError(const QString &database, const QStringList &scripts, const LoadOptions &options = {})
    {
        try {
            DatabaseLoader::create(database, scripts, options);
        } catch (const LoadError &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    // The first column of the first row of a query on a loaded database.
    QString value(const QString &database, const QString &sql)
    {
        QString result;
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open(QStringLiteral("loader-test"), database);
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                result = q.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("loader-test"));
        return result;
    }

    quorin::test::TestEnvironment m_env;
};

TEST_F(LoaderTest, ExistingFileIsReplacedOnlyWhenAsked)
{
    const QString database = path("kept.fdb");
    const QString tables = script("tables.sql", "CREATE TABLE T (N INTEGER);\nINSERT INTO T VALUES (1);\n");
    QFile existing(database);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("not a database");
    existing.close();

    EXPECT_TRUE(loadError(database, {tables}).contains("already exists"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("not a database"));
    existing.close();

    LoadOptions overwrite;
    overwrite.overwrite = true;
    EXPECT_EQ(loadError(database, {tables}, overwrite), QString());
    EXPECT_EQ(value(database, "SELECT N FROM T"), "1");
}

TEST_F(LoaderTest, FailingStatementIsNamedByFileAndLine)
{
    const struct {
        const char *what;
        QByteArray text;
        int line;
    } cases[] = {
        {"after comments and blank lines",
         "CREATE TABLE A (X INTEGER);\n\n-- a comment; with a semicolon\nINSERT INTO A VALUES ('x');\n", 4},
        {"after a text over two lines",
         "CREATE TABLE A (X VARCHAR(20));\nINSERT INTO A VALUES ('a;\nb');\nINSERT INTO NOPE VALUES (1);\n", 4},
        {"after a block comment",
         "/* one\ntwo; three\n*/\nCREATE TABLE A (X INTEGER);\n\nSELECT * FROM NOPE;\n", 6},
        {"a procedure under another terminator",
         "CREATE TABLE A (X INTEGER);\nSET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n"
         "  INSERT INTO NOPE VALUES (1);\nEND^\nSET TERM ; ^\n", 3},
        {"a statement after a procedure",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND^\nSET TERM ; ^\n"
         "INSERT INTO NOPE VALUES (1);\n", 7},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QStringLiteral("case%1.sql").arg(++n);
        const QString database = path(QStringLiteral("case%1.fdb").arg(n));
        const QString message = loadError(database, {script(name, c.text)});
        EXPECT_TRUE(message.startsWith(QStringLiteral("%1:%2: ").arg(name).arg(c.line)))
            << c.what << ": " << message.toStdString();
        // A half-built database is not left behind.
        EXPECT_FALSE(QFileInfo::exists(database)) << c.what;
    }
}

TEST_F(LoaderTest, DemoScaleReachesTheScripts)
{
    const QString scaled = script("scale.sql",
                                  "CREATE TABLE T (N INTEGER);\n"
                                  "INSERT INTO T SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'DEMO_SCALE') "
                                  "AS INTEGER) FROM RDB$DATABASE;\n");
    LoadOptions options;
    options.demoScale = 3;
    ASSERT_EQ(loadError(path("scale.fdb"), {scaled}, options), QString());
    EXPECT_EQ(value(path("scale.fdb"), "SELECT N FROM T"), "3");
}

// Indexes are created before their rows; the load recomputes their selectivity so the
// optimiser sees the data. An index of an empty table keeps 0.
TEST_F(LoaderTest, IndexesCarryStatisticsOfTheLoadedRows)
{
    const QString database = path("stats.fdb");
    const QString tables = script("stats.sql",
                                  "CREATE TABLE T (N INTEGER, M INTEGER);\n"
                                  "CREATE INDEX IX_T_N ON T (N);\n"
                                  "CREATE TABLE EMPTY_T (N INTEGER);\n"
                                  "CREATE INDEX IX_EMPTY_N ON EMPTY_T (N);\n"
                                  "INSERT INTO T SELECT 1, 1 FROM RDB$DATABASE;\n"
                                  "INSERT INTO T SELECT 2, 2 FROM RDB$DATABASE;\n");
    ASSERT_EQ(loadError(database, {tables}), QString());
    EXPECT_EQ(value(database, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_T_N'").toDouble(),
              0.5);
    EXPECT_EQ(value(database, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMPTY_N'")
                  .toDouble(),
              0.0);
}
