/*
 * Checks DatabaseLoader::create, which builds a database file from SQL scripts and throws
 * LoadError on failure, using scripts written into the test environment's root. loadError turns
 * each call into a message that is empty on success, and value opens the built file under a fixed
 * connection name, reads one value and removes the connection. The cases cover refusing an
 * existing file unless overwrite is set, naming a failing statement by file and line, passing
 * demoScale to the scripts, recomputing index statistics, and the rules kept by the standard
 * scripts' production history at scale 2.
 */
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
    // Every file of a test lives under the environment's root directory.
    QString path(const QString &name) const { return m_env.root() + QLatin1Char('/') + name; }

    // Writes the bytes and returns the full file name for create. A failed open is reported but
    // does not stop the test.
    QString script(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // Only LoadError is caught, so any other exception escapes into the test. An empty text means
    // create returned normally.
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

    // Without overwrite the message names the file as already existing, and the bytes written
    // above must be untouched.
    EXPECT_TRUE(loadError(database, {tables}).contains("already exists"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("not a database"));
    existing.close();

    LoadOptions overwrite;
    overwrite.overwrite = true;
    // With overwrite the same call succeeds, and the new file holds the script's row.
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
    // n numbers both the script and the database, so each case starts from its own files.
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
    // The script reads DEMO_SCALE from the USER_SESSION context, so the loaded row shows the value
    // the loader set there.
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
    // Selectivity is one over the number of distinct keys, and T holds the two values 1 and 2, so
    // it is 0.5. The empty table's index must stay at 0.
    EXPECT_EQ(value(database, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_T_N'").toDouble(),
              0.5);
    EXPECT_EQ(value(database, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EMPTY_N'")
                  .toDouble(),
              0.0);
}

// A larger scale repeats the demo's forty-seven production cases under numbers of
// their own (order 48 on is the second round at scale 2) and keeps the rules of the
// order record: every round has the same orders in every status, each order takes
// every material of its formula from a lot entered before it that holds enough, the
// rows of an order agree, an RHP's log leads to its status, and released lots are in
// the finished-lot stock.
TEST_F(LoaderTest, ProductionHistoryGrowsWithTheScaleAndKeepsTheRulesOfTheRecord)
{
    const QString database = path("scale2.fdb");
    LoadOptions options;
    options.demoScale = 2;
    // Loads the standard script list with demo data at scale 2 into one file. Every case below
    // queries this database.
    ASSERT_EQ(loadError(database, DatabaseLoader::standardScripts(true), options), QString());

    // The round of an order: 1 for orders 1-47, 2 for 48-94.
    const char *round = "(CAST(COD_ORDEM_PROD AS INTEGER) - 1) / 47 + 1";
    // The rows of a table that belong to the orders of a round, by an RHP or lot column.
    const auto ofRound = [round](const char *table, const char *column, int number) {
        // Counts a table's rows whose RHP or lot value belongs to an order of the given round. The
        // value 'G' is skipped, and %2 names the column both in the table and in ORDEM_PRODUCAO.
        // The round expression maps order 47 to (47 - 1) / 47 + 1 = 1 and order 48 to 47 / 47 + 1
        // = 2.
        return QStringLiteral("(SELECT COUNT(*) FROM %1 T WHERE T.%2 IN (SELECT %2 FROM ORDEM_PRODUCAO "
                              "WHERE %2 <> 'G' AND %3 = %4))")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(round))
            .arg(number);
    };
    // The expected status list sums to 3 + 2 + 5 + 2 + 2 + 2 + 31 = 47 orders, one full round. Its
    // 31 orders in status 6 match the 31 released lots per round. Order 95 falls in round 3 by the
    // same expression, and it is both the highest order number and the counter's value. The log
    // check expects STATUS - 1 single-step changes for status 2 and above and none below.
    const struct {
        const char *what;
        QString sql;
        const char *expected;
    } cases[] = {
        {"orders per status in the second round, as in the first",
         QStringLiteral("SELECT LIST(STATUS || ':' || N, ' ') FROM (SELECT STATUS, COUNT(DISTINCT COD_ORDEM_PROD) N "
                        "FROM ORDEM_PRODUCAO WHERE %1 = 2 GROUP BY STATUS ORDER BY STATUS)").arg(round),
         "0:3 1:2 2:5 3:2 4:2 5:2 6:31"},
        {"statuses of the second round that differ from the first's",
         QStringLiteral("SELECT COUNT(*) FROM (SELECT STATUS FROM ORDEM_PRODUCAO WHERE %1 <= 2 GROUP BY STATUS "
                        "HAVING COUNT(DISTINCT IIF(%1 = 1, COD_ORDEM_PROD, NULL)) "
                        "<> COUNT(DISTINCT IIF(%1 = 2, COD_ORDEM_PROD, NULL)))").arg(round),
         "0"},
        {"failed test reports, one per round", "SELECT COUNT(DISTINCT COD_RHP) FROM ORDEM_PRODUCAO "
                                               "WHERE SITUACAO_LAUDO = 'REPROVADO'", "2"},
        {"orders, and the counter past them (the sterilisation road's copy last)",
         "SELECT COUNT(DISTINCT COD_ORDEM_PROD) || ' ' || MAX(CAST(COD_ORDEM_PROD AS INTEGER)) || ' ' "
         "|| (SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE COD_EMP = 1 AND DES_CODIGO = 'COD_ORDEM_PRODUCAO') "
         "FROM ORDEM_PRODUCAO", "95 95 95"},
        {"log rows of the first and the second round", QStringLiteral("SELECT %1 || ' ' || %2 FROM RDB$DATABASE")
                                                           .arg(ofRound("LOG_MOV_OP", "COD_RHP", 1),
                                                                ofRound("LOG_MOV_OP", "COD_RHP", 2)),
         "179 179"},
        {"released lots of the first and the second round",
         QStringLiteral("SELECT %1 || ' ' || %2 FROM RDB$DATABASE")
             .arg(ofRound("ESTOQUE_LOTE_VENDA", "COD_LOTE", 1), ofRound("ESTOQUE_LOTE_VENDA", "COD_LOTE", 2)),
         "31 31"},
        {"loss movements of the second round against the first's",
         QStringLiteral("SELECT IIF(%2 BETWEEN %1 / 2 AND %1 * 2, 'in proportion', %1 || ' ' || %2) FROM RDB$DATABASE")
             .arg(ofRound("PERDA_PRODUCAO", "COD_RHP", 1), ofRound("PERDA_PRODUCAO", "COD_RHP", 2)),
         "in proportion"},
        {"formula materials an order did not take",
         "SELECT COUNT(*) FROM (SELECT DISTINCT COD_ORDEM_PROD, COD_PROD_ACAB FROM ORDEM_PRODUCAO) X "
         "JOIN FORM_PROD F ON F.COD_PROD_ACAB = X.COD_PROD_ACAB WHERE NOT EXISTS (SELECT 1 FROM ORDEM_PRODUCAO O "
         "WHERE O.COD_ORDEM_PROD = X.COD_ORDEM_PROD AND O.COD_PROD_MATPRI = F.COD_PROD_MATPRI)", "0"},
        {"raw-material lots used beyond their quantity", "SELECT COUNT(*) FROM ESTOQUE_LOTE WHERE QTD_UTILIZADA > QTD",
         "0"},
        {"order rows whose lot is not stocked (the demo's one taken before lots were controlled)",
         "SELECT LIST(NUM_LOTE_MATPRIM) FROM ORDEM_PRODUCAO O WHERE NOT EXISTS (SELECT 1 FROM ESTOQUE_LOTE L "
         "WHERE L.COD_PRODUTO = O.COD_PROD_MATPRI AND L.NUM_LOTE = O.NUM_LOTE_MATPRIM)", "L24-ANTIGO"},
        {"order rows whose lot came in after the order",
         "SELECT COUNT(*) FROM ORDEM_PRODUCAO O JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = O.COD_PROD_MATPRI "
         "AND L.NUM_LOTE = O.NUM_LOTE_MATPRIM WHERE L.DAT_ENTRADA > O.DATA_INCLUSAO_OP", "0"},
        {"orders whose rows disagree beyond their material",
         "SELECT COUNT(*) FROM (SELECT COD_ORDEM_PROD FROM ORDEM_PRODUCAO GROUP BY 1 HAVING COUNT(DISTINCT COD_PP "
         "|| '/' || COD_RHP || '/' || COD_LOTE || '/' || STATUS || '/' || SITUACAO || '/' || COD_PROD_ACAB || '/' "
         "|| QTD_PRODUCAO || '/' || COALESCE(COD_REMESSA_ESTERILIZACAO, -1)) > 1)", "0"},
        {"RHP or lot numbers shared by two orders",
         "SELECT (SELECT COUNT(*) FROM (SELECT COD_RHP FROM ORDEM_PRODUCAO WHERE COD_RHP <> 'G' GROUP BY 1 "
         "HAVING COUNT(DISTINCT COD_ORDEM_PROD) > 1)) + (SELECT COUNT(*) FROM (SELECT COD_LOTE FROM ORDEM_PRODUCAO "
         "WHERE COD_LOTE <> 'G' GROUP BY 1 HAVING COUNT(DISTINCT COD_ORDEM_PROD) > 1)) FROM RDB$DATABASE", "0"},
        {"RHPs whose log of status changes does not lead to their status",
         "SELECT COUNT(*) FROM (SELECT DISTINCT COD_RHP, STATUS FROM ORDEM_PRODUCAO WHERE COD_RHP <> 'G') R "
         "WHERE (SELECT COUNT(*) FROM LOG_MOV_OP L WHERE L.COD_RHP = R.COD_RHP AND L.STATUS_NOVO = L.STATUS_ANTERIOR + 1) "
         "<> IIF(R.STATUS >= 2, R.STATUS - 1, 0)", "0"},
        {"released lots missing from the finished-lot stock",
         "SELECT COUNT(*) FROM (SELECT DISTINCT COD_LOTE, COD_PROD_ACAB FROM ORDEM_PRODUCAO WHERE STATUS = 6) O "
         "WHERE NOT EXISTS (SELECT 1 FROM ESTOQUE_LOTE_VENDA V WHERE V.COD_LOTE = O.COD_LOTE "
         "AND V.COD_PRODUTO = O.COD_PROD_ACAB)", "0"},
        {"RHPs back from sterilisation whose shipment order is not invoiced",
         "SELECT COUNT(*) FROM ORDEM_PRODUCAO O WHERE O.STATUS >= 3 AND NOT EXISTS (SELECT 1 FROM PEDIDO_CAB P "
         "JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP AND N.COD_PEDIDO = P.COD_PEDIDO WHERE P.COD_EMP = 1 "
         "AND P.COD_PEDIDO = O.COD_PEDIDO_ENV_ESTERILIZACAO AND P.SIT_FATURADO = 'S')", "0"},
    };
    // Each query's first value is compared as text, with the case's description as the failure
    // message.
    for (const auto &c : cases)
        EXPECT_EQ(value(database, c.sql), QString::fromUtf8(c.expected)) << c.what;
}
