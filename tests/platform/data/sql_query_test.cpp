/*
 * Runs the data layer's statements against the database DataFixture connects to: named parameters,
 * exact NUMERIC values, text converted to numbers and dates, database errors, a fetch that fails
 * midway, stored procedures, fixed-size text and text blobs, repeated texts and scaled
 * expressions. Each test writes its rows with run(), works through SimpleDataSet, SqlQuery or
 * StoredProc, and checks what the database itself holds through scalar(), compared as text. The
 * expected row counts assume ITEM holds no rows when each test starts.
 */
#include "DataFixture.h"

#include "platform/data/Conversion.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/StoredProc.h"

using namespace quorin::data;

using SqlQueryTest = DataFixture;

TEST_F(SqlQueryTest, ANameUsedTwiceIsOneParameter)
{
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 1, 'um')");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 2, 'dois')");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (2, 2, 'outro')");
    // With C = 1, COD_EMP = 1 matches items 1 and 2 of company 1, and COD_ITEM = 2 matches item 2
    // of company 2, so all three rows come back from one value.
    SimpleDataSet ds(connection(), "SELECT COD_ITEM FROM ITEM WHERE COD_EMP = :C OR COD_ITEM = :C + 1 "
                                   "ORDER BY COD_EMP, COD_ITEM");
    ASSERT_EQ(ds.params().count(), 1);
    ds.paramByName("c").setAsInteger(1); // found without regard to case
    ds.open();
    EXPECT_EQ(ds.recordCount(), 3); // company 1, and item 2 of company 2
}

TEST_F(SqlQueryTest, NumericValuesRoundTripExactly)
{
    const struct {
        const char *preco; // NUMERIC(15,2)
        const char *qtd;   // NUMERIC(15,3)
        const char *prc;   // NUMERIC(15,6)
    } cases[] = {
        {"0.29", "1.150", "4.350000"},
        {"1.15", "0.285", "0.000001"},
        {"9999999999999.99", "999999999999.999", "999999999.999999"},
        {"-1234567.89", "-0.001", "-123.456789"},
    };
    // One statement runs four times; each pass rebinds every parameter, and ID numbers the rows 1
    // to 4 so they read back in case order.
    SqlQuery insert(connection(), "INSERT INTO ITEM (COD_EMP, COD_ITEM, VLR_PRECO, QTD, PRC_TAB) "
                                  "VALUES (1, :ID, :P, :Q, :T)");
    int id = 0;
    for (const auto &c : cases) {
        insert.paramByName("ID").setAsInteger(++id);
        insert.paramByName("P").setAsDecimal(*Decimal::parse(QString::fromLatin1(c.preco)));
        insert.paramByName("Q").setAsString(QString::fromLatin1(c.qtd)); // text goes exactly too
        insert.paramByName("T").setAsDecimal(*Decimal::parse(QString::fromLatin1(c.prc)));
        EXPECT_EQ(insert.execSQL(), 1);
    }
    // QTD sums to 1.150 + 0.285 + 999999999999.999 - 0.001 = 1000000000001.433, the total checked
    // below from the database's own text.
    SimpleDataSet ds(connection(), "SELECT VLR_PRECO, QTD, PRC_TAB FROM ITEM ORDER BY COD_ITEM");
    ds.open();
    EXPECT_EQ(ds.fieldByName("VLR_PRECO")->dataType(), FieldType::Decimal);
    EXPECT_EQ(ds.fieldByName("QTD")->scale(), 3);
    for (const auto &c : cases) {
        // toString gives the value to the column's scale, so trailing zeros such as those of 1.150
        // and 4.350000 must survive the trip.
        EXPECT_EQ(ds.fieldByName("VLR_PRECO")->asDecimal().toString(), QString::fromLatin1(c.preco));
        EXPECT_EQ(ds.fieldByName("QTD")->asDecimal().toString(), QString::fromLatin1(c.qtd));
        EXPECT_EQ(ds.fieldByName("PRC_TAB")->asDecimal().toString(), QString::fromLatin1(c.prc));
        ds.next();
    }
    // The database holds the exact values as well.
    EXPECT_EQ(scalar("SELECT CAST(SUM(QTD) AS VARCHAR(30)) FROM ITEM"), "1000000000001.433");
}

TEST_F(SqlQueryTest, AValueWithMoreDecimalsIsRoundedByTheColumnLikeTheDatabaseDoes)
{
    SqlQuery insert(connection(), "INSERT INTO ITEM (COD_EMP, COD_ITEM, VLR_PRECO) VALUES (1, 1, :P)");
    // 0.285 has three decimals for a two-decimal column; the stored 0.29 shows the last half
    // rounded up, as the database rounds it.
    insert.paramByName("P").setAsString("0.285");
    insert.execSQL();
    EXPECT_EQ(scalar("SELECT CAST(VLR_PRECO AS VARCHAR(20)) FROM ITEM"), "0.29");
}

TEST_F(SqlQueryTest, AValueThatIsNoNumberFailsBeforeAnythingRuns)
{
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM, VLR_PRECO) VALUES (1, 1, 'um', 10)");
    const struct {
        const char *param;
        const char *value;
        const char *message;
    } cases[] = {
        {"EMP", "", "'' is not a valid integer value"},
        {"EMP", "abc", "'abc' is not a valid integer value"},
        {"EMP", "1,5", "'1,5' is not a valid integer value"},
        {"PRECO", "dez", "'dez' is not a valid BCD value"},
        {"DATA", "31/02/2024", "'31/02/2024' is not a valid date"},
    };
    for (const auto &c : cases) {
        // Built afresh on each pass and given three valid values, so exactly one parameter per
        // case carries the bad text.
        SqlQuery update(connection(), "UPDATE ITEM SET DES_ITEM = 'mudou', VLR_PRECO = :PRECO, DAT_CAD = :DATA "
                                      "WHERE COD_EMP = :EMP");
        update.paramByName("EMP").setAsInteger(1);
        // 12,50 is read with the comma as decimal separator, so PRECO fails only in the case that
        // replaces it.
        update.paramByName("PRECO").setAsString("12,50");
        update.paramByName("DATA").setAsDate(QDate(2024, 5, 1));
        // The bad text replaces one valid value; execSQL must throw ConversionError quoting the
        // text and naming the type it failed to become.
        update.paramByName(c.param).setAsString(QString::fromUtf8(c.value));
        try {
            update.execSQL();
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        }
        // 'um' still standing shows the conversion failed before the UPDATE reached the database.
        EXPECT_EQ(scalar("SELECT DES_ITEM FROM ITEM"), "um") << c.value;
    }
    // A declared numeric parameter converts its text when the statement runs.
    SqlQuery update(connection(), "UPDATE ITEM SET VLR_PRECO = :PRECO WHERE COD_EMP = :EMP");
    update.paramByName("EMP").setAsString(" 1 ");
    // Here the dot groups thousands and the comma marks decimals, giving 1234.56; the spaces round
    // ' 1 ' are dropped, so it matches company 1.
    update.paramByName("PRECO").setAsString("1.234,56");
    EXPECT_EQ(update.execSQL(), 1);
    EXPECT_EQ(scalar("SELECT CAST(VLR_PRECO AS VARCHAR(20)) FROM ITEM"), "1234.56");
}

// A page pasted into a number field is quoted by its start, so that the message fits
// a box on the screen.
TEST_F(SqlQueryTest, AConversionMessageQuotesALongTextShortened)
{
    // Four characters repeated 2500 times make a 10000-character text, far over the forty quoted.
    const QString page = QString("9,5x").repeated(2500);
    SqlQuery update(connection(), "UPDATE ITEM SET VLR_PRECO = :PRECO WHERE COD_EMP = 1");
    update.paramByName("PRECO").setAsString(page);
    try {
        update.execSQL();
        ADD_FAILURE() << "no error for the page";
    } catch (const ConversionError &e) {
        // The message quotes the first 40 characters followed by an ellipsis inside the quotes.
        EXPECT_EQ(e.text(), "'" + page.left(40) + QString::fromUtf8("…' is not a valid BCD value"));
    }
    // Exactly forty characters is the longest text quoted whole; convert::toInt raises the same
    // message without any statement.
    const QString fits = QString("x").repeated(40);
    try {
        quorin::data::convert::toInt(fits);
        ADD_FAILURE() << "no error for letters";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.text(), "'" + fits + "' is not a valid integer value") << "forty characters are quoted whole";
    }
}

TEST_F(SqlQueryTest, DatabaseErrorsCarryTheDatabasesMessage)
{
    SqlQuery bad(connection(), "SELECT * FROM NO_SUCH_TABLE");
    try {
        // The error surfaces at prepare, before anything executes, and its text carries the
        // database's message naming the missing table.
        bad.prepare();
        FAIL() << "prepared";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains("NO_SUCH_TABLE")) << e.text().toStdString();
    }
}

// The third row's scaled quantity no longer fits an integer: the rows read before it
// must not open as the whole result.
TEST_F(SqlQueryTest, ARowTheDatabaseFailsToGiveStopsTheOpenWithItsError)
{
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, QTD) VALUES (1, 1, 1)");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, QTD) VALUES (1, 2, 2000)");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, QTD) VALUES (1, 3, 3000)");
    // QTD 1 gives 1000000 and 2000 gives 2000000000, inside a 32-bit integer; 3000 gives
    // 3000000000, past 2147483647, so the third row fails after the first two were fetched.
    SimpleDataSet ds(connection(), "SELECT COD_ITEM, CAST(QTD * 1000000 AS INTEGER) AS ESCALA FROM ITEM "
                                   "ORDER BY COD_ITEM");
    EXPECT_THROW(ds.open(), DatabaseError);
    // After the failed open the dataset is inactive and keeps neither of the two rows it had read;
    // with the overflowing row deleted, the same dataset opens with both.
    EXPECT_FALSE(ds.isActive());
    EXPECT_EQ(ds.recordCount(), 0);
    run("DELETE FROM ITEM WHERE COD_ITEM = 3");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(SqlQueryTest, StoredProcedureTakesItsInputsByName)
{
    run("CREATE PROCEDURE PRC_SOMA (COD_EMP INTEGER, QTD NUMERIC(15,3)) AS BEGIN "
        "UPDATE ITEM SET QTD = COALESCE(QTD, 0) + :QTD WHERE COD_EMP = :COD_EMP; END");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, QTD) VALUES (1, 1, 1.5)");
    // Inputs are declared with their types in the procedure's order; below they are set in the
    // other order, by name.
    StoredProc proc(connection(), "PRC_SOMA", {{"COD_EMP", FieldType::Integer}, {"QTD", FieldType::Decimal}});
    // The comma text becomes 0.285 for the Decimal input; added to the stored 1.5 it gives 1.785.
    proc.paramByName("QTD").setAsString("0,285");
    proc.paramByName("COD_EMP").setAsInteger(1);
    proc.execProc();
    EXPECT_EQ(scalar("SELECT CAST(QTD AS VARCHAR(20)) FROM ITEM"), "1.785");

    proc.paramByName("COD_EMP").setAsString("x");
    // The bad integer text throws before the procedure runs, so QTD stays 1.785 instead of growing
    // again.
    EXPECT_THROW(proc.execProc(), ConversionError);
    EXPECT_EQ(scalar("SELECT CAST(QTD AS VARCHAR(20)) FROM ITEM"), "1.785");
}

TEST_F(SqlQueryTest, FixedCharValuesKeepTheirSizeAndTextBlobsReadAsText)
{
    run("ALTER TABLE ITEM ADD NOTA BLOB SUB_TYPE TEXT");
    run(QString::fromUtf8("INSERT INTO ITEM (COD_EMP, COD_ITEM, FLAG, DES_ITEM, NOTA) "
                          "VALUES (1, 1, 'S', 'Cão & Ação', 'linha ç')"));
    SimpleDataSet ds(connection(), "SELECT FLAG, DES_ITEM, NOTA FROM ITEM");
    ds.open();
    EXPECT_EQ(ds.fieldByName("FLAG")->asString(), "S");
    // size() reports the declared length, 1 for FLAG and 40 for DES_ITEM, while asString returns
    // only the text stored.
    EXPECT_EQ(ds.fieldByName("FLAG")->size(), 1);
    EXPECT_EQ(ds.fieldByName("DES_ITEM")->asString(), QString::fromUtf8("Cão & Ação"));
    EXPECT_EQ(ds.fieldByName("DES_ITEM")->size(), 40);
    EXPECT_EQ(ds.fieldByName("NOTA")->dataType(), FieldType::Memo);
    EXPECT_EQ(ds.fieldByName("NOTA")->asString(), QString::fromUtf8("linha ç"));
}

// Flags and names repeat down a column among texts that never do: each text read
// again is kept once, in the column it was read in.
TEST_F(SqlQueryTest, ATextReadAgainInAColumnIsKeptOnce)
{
    // 600 rows: DES_ITEM differs on every row, FLAG alternates N and S, and OBS cycles BRUNO, S,
    // ANA as N modulo 3 goes 1, 2, 0.
    run("EXECUTE BLOCK AS DECLARE N INTEGER = 0; BEGIN "
        "WHILE (N < 600) DO BEGIN N = N + 1; "
        "INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM, FLAG, OBS) VALUES (1, :N, 'PRODUTO ' || :N, "
        "IIF(MOD(:N, 2) = 0, 'S', 'N'), DECODE(MOD(:N, 3), 0, 'ANA', 1, 'BRUNO', 'S')); END END");
    SimpleDataSet ds(connection(), "SELECT COD_ITEM, DES_ITEM, FLAG, OBS FROM ITEM ORDER BY COD_ITEM");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 600);
    // One hash per column, so the S of FLAG and the S of OBS are tracked apart; sharing is
    // expected only within a column.
    QHash<QString, const QChar *> first[2]; // FLAG, OBS: the first copy of each text
    for (; !ds.eof(); ds.next()) {
        const int n = ds.fieldByName("COD_ITEM")->asInteger();
        const QString flag = ds.fieldByName("FLAG")->asString();
        const QString obs = ds.fieldByName("OBS")->asString();
        ASSERT_EQ(ds.fieldByName("DES_ITEM")->asString(), QStringLiteral("PRODUTO %1").arg(n));
        ASSERT_EQ(flag, n % 2 == 0 ? "S" : "N");
        ASSERT_EQ(obs, n % 3 == 0 ? "ANA" : n % 3 == 1 ? "BRUNO" : "S");
        // value returns the pointer stored for a text seen before, otherwise the current one, so
        // the check bites from a text's second appearance on: its characters must sit at the same
        // address as the first copy's.
        EXPECT_EQ(first[0].value(flag, flag.constData()), flag.constData()) << n;
        EXPECT_EQ(first[1].value(obs, obs.constData()), obs.constData()) << n;
        first[0].insert(flag, flag.constData());
        first[1].insert(obs, obs.constData());
    }
}

// Values a double cannot hold, as table columns and as computed expressions: each
// reaches a dataset field and a statement's row exactly to its declared scale.
TEST_F(SqlQueryTest, NumericColumnsAndExpressionsReadExactlyToTheirScale)
{
    run("CREATE TABLE VALOR (ID INTEGER NOT NULL PRIMARY KEY, V2 NUMERIC(18,2), V4 NUMERIC(18,4), "
        "QTD NUMERIC(15,2), ALQ NUMERIC(15,2), BASE NUMERIC(15,4))");
    run("INSERT INTO VALOR VALUES (1, 9999999999999999.99, 99999999999999.9999, 3804.45, 0.26, 3900)");
    run("INSERT INTO VALOR VALUES (2, -9999999999999999.97, -12345678901234.5678, 14809.55, 0.10, 0.3)");
    run("INSERT INTO VALOR VALUES (3, 1234567890123456.78, 0.0001, -0.01, 0.20, 0)");

    // Expected texts follow each expression's scale: ALQ * 15000 keeps ALQ's two decimals (0.26 x
    // 15000 = 3900.00), and QTD * ALQ adds both scales to four (3804.45 x 0.26 = 989.1570).
    const struct {
        const char *expression;
        const char *row1;
        const char *row2;
        const char *row3;
    } cases[] = {
        {"V2", "9999999999999999.99", "-9999999999999999.97", "1234567890123456.78"},
        {"V4", "99999999999999.9999", "-12345678901234.5678", "0.0001"},
        {"QTD", "3804.45", "14809.55", "-0.01"},
        {"ALQ * 15000", "3900.00", "1500.00", "3000.00"},
        {"ALQ + 0.2", "0.46", "0.30", "0.40"},
        {"QTD * ALQ", "989.1570", "1480.9550", "-0.0020"},
        {"V2 - 0.01", "9999999999999999.98", "-9999999999999999.98", "1234567890123456.77"},
    };
    // Each expression is aliased E plus the list's size before it is appended, giving E0, E1 and
    // so on.
    QStringList select;
    for (const auto &c : cases)
        select << QStringLiteral("%1 AS E%2").arg(QString::fromLatin1(c.expression)).arg(select.size());
    const QString sql = QStringLiteral("SELECT %1 FROM VALOR ORDER BY ID").arg(select.join(", "));

    SimpleDataSet ds(connection(), sql);
    ds.open();
    // The same SQL is read again through SqlQuery, whose values hold Decimal inside a QVariant, so
    // both paths meet the same expected texts.
    SqlQuery rows(connection(), sql);
    rows.execute();
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(rows.next());
        for (int c = 0; c < int(std::size(cases)); ++c) {
            const char *expected = row == 0 ? cases[c].row1 : row == 1 ? cases[c].row2 : cases[c].row3;
            SCOPED_TRACE(std::string(cases[c].expression) + " row " + std::to_string(row + 1));
            EXPECT_EQ(ds.fields().at(c)->dataType(), FieldType::Decimal);
            EXPECT_EQ(ds.fields().at(c)->asDecimal().toString(), QString::fromLatin1(expected));
            EXPECT_EQ(rows.value(c).value<Decimal>().toString(), QString::fromLatin1(expected));
        }
        ds.next();
    }
    EXPECT_FALSE(rows.next());
    rows.finish();

    // Equality decides on exact values: 0,26 x 15000 is the stored base of 3900.
    SqlQuery compare(connection(), "SELECT ALQ * 15000, BASE, ALQ + 0.2 FROM VALOR WHERE ID = 1");
    compare.execute();
    ASSERT_TRUE(compare.next());
    // ALQ * 15000 gives 3900.00 and BASE holds 3900.0000; they compare equal, so Decimal equality
    // weighs the value and not the scale.
    EXPECT_EQ(compare.value(0).value<Decimal>(), compare.value(1).value<Decimal>());
    EXPECT_EQ(compare.value(2).value<Decimal>(), *Decimal::parse(u"0.46"));
    compare.finish();
}
