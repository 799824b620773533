/*
 * Tests saving a ClientDataSet's change log to ITEM. The fixture chains an SqlQuery over ITEM
 * joined to GRUPO with a computed column, a DataSetProvider over that query, and the client
 * dataset fed by the provider. Tests edit the client dataset, call applyUpdates and check the
 * ApplyResult, the change count and what ITEM holds afterwards; UpdateResolver is also used
 * directly to see the statements built for one row. Changes from another station come through a
 * second connection, or through OtherStation for saves that overlap.
 */
#include "DataFixture.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetProvider.h"
#include "platform/core/AbortError.h"
#include "platform/data/UpdateResolver.h"
#include "tests/support/OtherStation.h"

#include <functional>

using namespace quorin::data;

// A writable chain over ITEM: query, provider, client dataset.
class ResolverTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Item 1 has a null OBS and item 2 OBS 'x', so a locator over every column must compare
        // the null with IS NULL.
        run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM, VLR_PRECO, OBS) VALUES (1, 1, 'caneta', 2.50, NULL)");
        run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM, VLR_PRECO, OBS) VALUES (1, 2, 'lapis', 1.10, 'x')");
        query.setConnection(connection());
        // DES_GRUPO comes from the join and DOBRO is computed, so neither may be written back to
        // ITEM.
        query.setSql("SELECT I.COD_EMP, I.COD_ITEM, I.DES_ITEM, I.VLR_PRECO, I.OBS, G.DES_GRUPO, "
                     "I.VLR_PRECO * 2 AS DOBRO FROM ITEM I LEFT JOIN GRUPO G ON G.COD_GRUPO = I.COD_ITEM "
                     "WHERE I.COD_EMP = :EMP ORDER BY I.COD_ITEM");
        query.paramByName("EMP").setAsInteger(1);
        provider.setDataSet(&query);
        cds.setProvider(&provider);
    }

    // Only the key locates the row.
    void locateByKey()
    {
        // By default every column read from ITEM locates the row; here every field only goes into
        // the written columns and just the two key columns form the WHERE, so another station's
        // change to other columns no longer stops the save.
        cds.setFieldSetup([](DataSet &ds) {
            for (Field *f : ds.fields())
                f->setProviderFlags(InUpdate);
            ds.fieldByName("COD_EMP")->setProviderFlags(InUpdate | InWhere | InKey);
            ds.fieldByName("COD_ITEM")->setProviderFlags(InUpdate | InWhere | InKey);
        });
    }

    void changeFromAnotherWorkstation(const char *sql)
    {
        QSqlDatabase other = quorin::test::TestEnvironment::open("other", m_path);
        QSqlQuery(other).exec(QString::fromUtf8(sql));
        other.close();
        other = QSqlDatabase();
        // Released and unregistered like the fixture's connection, so the next call can open the
        // name again.
        QSqlDatabase::removeDatabase("other");
    }

    SqlQuery query;
    DataSetProvider provider;
    ClientDataSet cds;
};

TEST_F(ResolverTest, StatementsPerChange)
{
    cds.open();
    // Builds statements against m_db for a given row without running them.
    UpdateResolver resolver(m_db, cds, "ITEM");
    DeltaRow row;
    // The row is the first one as read, with only VLR_PRECO changed to 3.00 among the new values.
    row.bookmark = cds.bookmark();
    for (int i = 0; i < cds.fieldCount(); ++i)
        row.oldValues << cds.field(i)->value();
    row.newValues = row.oldValues;
    row.newValues[cds.fieldByName("VLR_PRECO")->index()] = QVariant::fromValue(*Decimal::parse(u"3.00"));

    const struct {
        RowStatus status;
        const char *sql;
    } cases[] = {
        // Only the changed column is set; the located columns are those read from ITEM,
        // a null one compared with IS NULL; the joined and computed columns stay out.
        {RowStatus::Modified, "UPDATE ITEM SET VLR_PRECO = :P0 WHERE COD_EMP = :P1 AND COD_ITEM = :P2 AND "
                              "DES_ITEM = :P3 AND VLR_PRECO = :P4 AND OBS IS NULL"},
        // An empty column is left to the database's default.
        {RowStatus::Inserted, "INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM, VLR_PRECO) "
                              "VALUES (:P0, :P1, :P2, :P3)"},
        {RowStatus::Deleted, "DELETE FROM ITEM WHERE COD_EMP = :P0 AND COD_ITEM = :P1 AND DES_ITEM = :P2 "
                             "AND VLR_PRECO = :P3 AND OBS IS NULL"},
    };
    for (const auto &c : cases) {
        row.status = c.status;
        // Parameters are numbered from P0 in the order they appear, set values before located
        // values.
        EXPECT_EQ(resolver.statementFor(row).sql, QString::fromLatin1(c.sql));
    }
    row.status = RowStatus::Modified;
    row.newValues = row.oldValues;
    // New values equal to the old give an empty statement, so nothing is sent for that row.
    EXPECT_TRUE(resolver.statementFor(row).empty()); // posted without a change
}

TEST_F(ResolverTest, AppliesChangesInsertsAndDeletesAndReportsEveryRow)
{
    cds.open();
    cds.first();
    cds.edit();
    cds.fieldByName("VLR_PRECO")->setAsString("3,75");
    cds.post();
    cds.next();
    // Deletes item 2; the appended item 3 leaves VLR_PRECO empty, which the insert leaves to the
    // database, hence 3:null below.
    cds.deleteRecord();
    cds.append();
    cds.fieldByName("COD_EMP")->setAsInteger(1);
    cds.fieldByName("COD_ITEM")->setAsInteger(3);
    cds.fieldByName("DES_ITEM")->setAsString("borracha");
    cds.post();
    ASSERT_EQ(cds.changeCount(), 3);

    // No caller transaction is open, so the result reports its own commit, one row affected per
    // change, and the log is emptied.
    const ApplyResult result = cds.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.errorText().toStdString();
    EXPECT_TRUE(result.committed);
    ASSERT_EQ(result.held(), 3);
    for (const AppliedRow &r : result.rows) {
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.rowsAffected, 1);
    }
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(scalar("SELECT LIST(COD_ITEM || ':' || COALESCE(CAST(VLR_PRECO AS VARCHAR(20)), 'null'), ',') FROM "
                     "(SELECT * FROM ITEM ORDER BY COD_ITEM)"),
              "1:3.75,3:null");
}

TEST_F(ResolverTest, ARowChangedByAnotherWorkstationFailsTheWholeSave)
{
    cds.open();
    cds.edit();
    cds.fieldByName("DES_ITEM")->setAsString("caneta azul");
    cds.post();
    cds.next();
    cds.edit();
    cds.fieldByName("DES_ITEM")->setAsString("lapis preto");
    cds.post();
    // The other station changes only OBS of item 2, but the default locator compares OBS, so the
    // update of item 2 matches no row.
    changeFromAnotherWorkstation("UPDATE ITEM SET OBS = 'mexido' WHERE COD_ITEM = 2");

    const ApplyResult result = cds.applyUpdates();
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.committed);
    // The update of item 1 is not kept either: nothing is written, both changes are held, and the
    // second reports zero rows.
    EXPECT_EQ(result.written(), 0);
    ASSERT_EQ(result.held(), 2);
    EXPECT_EQ(result.rows[1].rowsAffected, 0);
    EXPECT_EQ(result.errorText(), "Registro não encontrado ou alterado por outro usuário. "
                                  "Pesquise o registro novamente e repita a operação.");
    // throwIfFailed turns the failed result into a UserError.
    EXPECT_THROW(result.throwIfFailed(), quorin::UserError);
    // Nothing was written and the changes wait for another try.
    EXPECT_EQ(scalar("SELECT DES_ITEM FROM ITEM WHERE COD_ITEM = 1"), "caneta");
    EXPECT_EQ(cds.changeCount(), 2);
}

TEST_F(ResolverTest, ALocatorOfTheKeyKeepsOtherWorkstationsColumns)
{
    locateByKey();
    cds.open();
    cds.edit();
    cds.fieldByName("VLR_PRECO")->setAsString("9,90");
    cds.post();
    // With only the key in the WHERE, the update still finds item 1 and sets VLR_PRECO alone, so
    // the other station's DES_ITEM and OBS remain.
    changeFromAnotherWorkstation("UPDATE ITEM SET DES_ITEM = 'caneta nova', OBS = 'y' WHERE COD_ITEM = 1");

    const ApplyResult result = cds.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.errorText().toStdString();
    EXPECT_EQ(scalar("SELECT DES_ITEM || '/' || OBS || '/' || VLR_PRECO FROM ITEM WHERE COD_ITEM = 1"),
              "caneta nova/y/9.90");
}

TEST_F(ResolverTest, ARowWhoseKeyExistsIsRefusedWithTheTableAndKey)
{
    cds.open();
    cds.append();
    cds.fieldByName("COD_EMP")->setAsInteger(1);
    cds.fieldByName("COD_ITEM")->setAsInteger(1); // the key exists already
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    ASSERT_EQ(result.held(), 1);
    EXPECT_FALSE(result.ok());
    // The duplicate-key refusal is kept per row, in the same Portuguese form as the primary-key
    // message in DatabaseError.
    EXPECT_EQ(result.rows[0].error, "Esse registro já existe em ITEM (COD_EMP = 1, COD_ITEM = 1); nada foi gravado.");
}

// Two stations save the same row at the same moment: the other station's save holds
// the row, this one's waits for it and, once the other commits, is refused. The clerk
// reads in Portuguese what happened and what to do; the other's save stays whole.
TEST_F(ResolverTest, TheLaterOfTwoSavesOfOneRowIsToldWhatHappened)
{
    struct Case {
        const char *name;
        const char *other;                       // the other station's save, held
        std::function<void(ClientDataSet &)> own; // this station's change
        QString message;                          // empty: another station's change met
        const char *kept;                         // ITEM afterwards
    };
    const auto renameFirst = [](ClientDataSet &c) {
        c.edit();
        c.fieldByName("DES_ITEM")->setAsString("caneta azul");
        c.post();
    };
    const Case cases[] = {
        {"same row changed", "UPDATE ITEM SET DES_ITEM = 'borracha' WHERE COD_ITEM = 1", renameFirst, {},
         "1:borracha,2:lapis"},
        {"same row removed", "DELETE FROM ITEM WHERE COD_ITEM = 1", renameFirst, {}, "2:lapis"},
        {"same new key", "INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 3, 'regua')",
         [](ClientDataSet &c) {
             c.append();
             c.fieldByName("COD_EMP")->setAsInteger(1);
             c.fieldByName("COD_ITEM")->setAsInteger(3);
             c.fieldByName("DES_ITEM")->setAsString("compasso");
             c.post();
         },
         "Esse registro já existe em ITEM (COD_EMP = 1, COD_ITEM = 3); nada foi gravado.",
         "1:caneta,2:lapis,3:regua"},
    };
    const QString items = "SELECT LIST(COD_ITEM || ':' || DES_ITEM, ',') FROM (SELECT * FROM ITEM ORDER BY COD_ITEM)";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets ITEM to items 1 and 2 with item 1's first name, because earlier cases
        // rename, delete or add rows.
        run("DELETE FROM ITEM WHERE COD_ITEM > 2");
        run("UPDATE OR INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 1, 'caneta')");
        cds.open();
        c.own(cds);
        // The other station starts its save before this one applies; finish must report nothing,
        // since the other's save has to stay whole.
        quorin::test::OtherStation other(m_path, {QString::fromUtf8(c.other)});
        const ApplyResult result = cds.applyUpdates();
        EXPECT_EQ(other.finish(), "");
        EXPECT_FALSE(result.ok());
        // A changed or removed row reads as a conflict, judged by readsAsConflict; a clashing new
        // key gives the duplicate-key sentence.
        if (c.message.isEmpty())
            EXPECT_TRUE(quorin::test::readsAsConflict(result.errorText())) << result.errorText().toStdString();
        else
            EXPECT_EQ(result.errorText(), c.message);
        EXPECT_EQ(scalar(items), c.kept);
        // One change stays in the log for another try; close leaves none for the next case.
        EXPECT_EQ(cds.changeCount(), 1); // kept for another try
        cds.close();
    }
}

TEST_F(ResolverTest, AnUpdateThatChangesSeveralRowsNeedsTheProvidersConsent)
{
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 7, 'igual')");
    run("INSERT INTO ITEM (COD_EMP, COD_ITEM, DES_ITEM) VALUES (1, 8, 'igual')");
    // Neither selected column is a key and both rows hold the same values, so the located row
    // matches items 7 and 8.
    query.setSql("SELECT DES_ITEM, OBS FROM ITEM WHERE DES_ITEM = 'igual'");
    cds.open();
    cds.edit();
    cds.fieldByName("OBS")->setAsString("lote");
    cds.post();
    // Reaching two rows is refused and nothing is kept, so no row holds lote.
    const ApplyResult refused = cds.applyUpdates();
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.errorText(), "A gravação alcançou mais de um registro");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ITEM WHERE OBS = 'lote'"), "0");

    // The same pending change, still in the log, is applied again with consent and updates both
    // rows.
    provider.options().allowMultiRecordUpdates = true;
    EXPECT_TRUE(cds.applyUpdates().ok());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ITEM WHERE OBS = 'lote'"), "2");
}

TEST_F(ResolverTest, WithinTheCallersTransactionTheCallerDecides)
{
    cds.open();
    cds.edit();
    cds.fieldByName("OBS")->setAsString("novo");
    cds.post();
    // With a transaction already open on m_db, the connection the dataset uses, applyUpdates
    // writes inside it without committing; the rollback then takes the change away and OBS is null
    // again.
    ASSERT_TRUE(m_db.transaction());
    const ApplyResult result = cds.applyUpdates();
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.committed);
    m_db.rollback();
    EXPECT_EQ(scalar("SELECT COALESCE(OBS, 'null') FROM ITEM WHERE COD_ITEM = 1"), "null");
}
