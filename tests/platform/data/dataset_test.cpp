/*
 * Exercises the in-memory DataSet and ClientDataSet without a database: named and field-list
 * indexes, bookmarks across reordering and filters, locate, lookup and findNearest, the change log
 * that edits, inserts and deletes build and that mergeChangeLog or cancelUpdates empty, calculated
 * fields, DataSetModel refreshes around disableControls, and the ReportDataRegistry that opens
 * datasets for reports. The MemoryDataSet fixture loads five people whose names differ only in
 * case or accent, merges that load so the change log starts empty, and leaves the cursor on the
 * first row.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/Conversion.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/ReportDataRegistry.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quorin::data;

// An in-memory dataset of people.
class MemoryDataSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.setObjectName("cdsPessoas");
        ds.addField({"COD", FieldType::Integer});
        ds.addField({"NOME", FieldType::String, FieldKind::Data, 30});
        // SALDO has two decimals, the label Saldo and a display mask, which the model test reads
        // back as header and formatted text.
        ds.addField({"SALDO", FieldType::Decimal, FieldKind::Data, 0, 2, "Saldo", "#,##0.00"});
        ds.addField({"MARCADO", FieldType::String, FieldKind::InternalCalc, 1});
        ds.createDataSet();
        // The names force case-insensitive sorting to put Ana beside ana and the accented Álvaro
        // first; COD follows this list, 1 to 5.
        const char *names[] = {"bruno", "Ana", "carla", "Álvaro", "ana"};
        int cod = 0;
        for (const char *name : names) {
            ds.append();
            ds.fieldByName("COD")->setAsInteger(++cod);
            ds.fieldByName("NOME")->setAsString(QString::fromUtf8(name));
            // Balances are written with a comma decimal as 1000,5 to 5000,5, so code 2 holds
            // 2000.50.
            ds.fieldByName("SALDO")->setAsString(QString::number(cod * 1000) + ",5");
            ds.post();
        }
        // Merging makes the load the base state: changeCount starts at 0 and cancelUpdates later
        // returns to these five rows.
        ds.mergeChangeLog();
        ds.first();
    }

    QStringList column(const char *field)
    {
        QStringList values;
        // The bookmark brings the cursor back, so reading a column does not move the row the test
        // is on.
        const Bookmark keep = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.fieldByName(field)->asString();
        ds.gotoBookmark(keep);
        return values;
    }

    DataSet ds;
};

TEST_F(MemoryDataSet, NamedIndexesSortWithoutRegardToCaseBothWays)
{
    // The option pair {false, true} gives ascending order without regard to case and {true, true}
    // below gives the reverse; the equal names keep Ana (code 2) before ana (code 5) both ways.
    ds.addIndex("NOME", "NOME", {false, true});
    ds.setIndexName("NOME");
    EXPECT_EQ(column("NOME"), (QStringList{"Álvaro", "Ana", "ana", "bruno", "carla"}));
    ds.addIndex("NOMEDES", "NOME", {true, true});
    ds.setIndexName("NOMEDES");
    EXPECT_EQ(column("NOME"), (QStringList{"carla", "bruno", "Ana", "ana", "Álvaro"}));
    // Setting field names drops the named index, so indexName reads empty and the order follows
    // COD.
    ds.setIndexFieldNames("COD");
    EXPECT_EQ(ds.indexName(), "");
    EXPECT_EQ(column("COD"), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(MemoryDataSet, BookmarksSurviveOrderAndFilter)
{
    ds.locate("NOME", "carla");
    const Bookmark carla = ds.bookmark();
    ds.addIndex("NOMEDES", "NOME", {true, true});
    ds.setIndexName("NOMEDES");
    // Changing the index keeps the cursor on the same record, not the same position.
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "carla"); // still the current row
    ds.last();
    ds.gotoBookmark(carla);
    EXPECT_EQ(ds.fieldByName("COD")->asInteger(), 3);

    // The first filter keeps codes 1, 3 and 5, carla among them; the next one, set while filtering
    // is on, keeps only 1 and 2, so carla's bookmark becomes invalid and going to it throws.
    ds.setFilter([](const DataSet &d) { return d.fieldByName("COD")->asInteger() % 2 == 1; });
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.bookmarkValid(carla));
    ds.setFilter([](const DataSet &d) { return d.fieldByName("COD")->asInteger() < 3; });
    EXPECT_FALSE(ds.bookmarkValid(carla));
    EXPECT_THROW(ds.gotoBookmark(carla), quorin::UserError);
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST_F(MemoryDataSet, LocateAndNearestMatch)
{
    const struct {
        const char *fields;
        QVariantList values;
        LocateOptions options;
        int cod; // 0: not found
    } cases[] = {
        {"NOME", {"ana"}, {}, 5},
        {"NOME", {"ANA"}, {true, false}, 2},
        {"NOME", {"car"}, {false, true}, 3},
        {"NOME", {"car"}, {}, 0},
        {"COD;NOME", {4, QString::fromUtf8("Álvaro")}, {}, 4},
        {"COD", {"3"}, {}, 3}, // a text key is read as the field's type
        {"SALDO", {"2000,50"}, {}, 2},
    };
    // Each case starts from the first row. As the cases show, the first option ignores case (ANA
    // finds Ana, code 2, the first such row) and the second allows a prefix (car finds carla);
    // with neither, ana finds only code 5 and car finds nothing.
    for (const auto &c : cases) {
        ds.first();
        const bool found = ds.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.cod != 0) << c.fields;
        if (c.cod)
            EXPECT_EQ(ds.fieldByName("COD")->asInteger(), c.cod) << c.fields;
    }
    // A key that cannot be read as the field's type throws instead of counting as not found.
    EXPECT_THROW(ds.locate("COD", QVariant("abc")), ConversionError);
    // lookup returns another field of the matching row: code 2 gives Ana.
    EXPECT_EQ(ds.lookup("COD", {2}, "NOME").toString(), "Ana");

    ds.addIndex("NOME", "NOME", {false, true});
    ds.setIndexName("NOME");
    // findNearest goes to the first row at or after the key in the current index order: b lands on
    // bruno, ANA on Ana, which sorts before ana, and a key past every row on the last one.
    ds.findNearest({"b"});
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "bruno");
    ds.findNearest({"ANA"});
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "Ana");
    ds.findNearest({"zz"});
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "carla"); // past the end: the last row
}

TEST_F(MemoryDataSet, EditingKeepsAChangeLogUntilMerged)
{
    ds.locate("COD", 2);
    ds.edit();
    ds.fieldByName("NOME")->setAsString("Ana Maria");
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "Ana Maria");
    // cancel restores the edit buffer, so nothing enters the change log.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("NOME")->asString(), "Ana");
    EXPECT_EQ(ds.changeCount(), 0);

    ds.edit();
    // A third decimal in a two-decimal field: 10,555 rounds to 10.56, shown as 10,56.
    ds.fieldByName("SALDO")->setAsString("10,555"); // rounded to the field's decimals
    ds.post();
    EXPECT_EQ(ds.fieldByName("SALDO")->asDecimal().toString(), "10.56");
    EXPECT_EQ(ds.fieldByName("SALDO")->displayText(), "10,56");
    EXPECT_EQ(ds.updateStatus(), RowStatus::Modified);

    // After the post the cursor is on code 2, the second row, so insert puts the new row at
    // position 2, ahead of it.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 2); // before the current row
    ds.fieldByName("COD")->setAsInteger(6);
    ds.post();
    ds.locate("COD", 4);
    ds.deleteRecord();
    // One row deleted and one inserted leave the count at 5 while the log holds three changes.
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.changeCount(), 3);

    const QVector<DeltaRow> delta = ds.delta();
    ASSERT_EQ(delta.size(), 3);
    // delta follows the rows' natural order, not the order the changes were made: the insert ahead
    // of code 2, the modified code 2, then the deleted code 4. oldValues[2] is SALDO, the third
    // field.
    EXPECT_EQ(delta[0].status, RowStatus::Inserted); // natural order: 6 came before 2
    EXPECT_EQ(delta[1].status, RowStatus::Modified);
    EXPECT_EQ(delta[1].oldValues[2].value<Decimal>().toString(), "2000.50");
    EXPECT_EQ(delta[2].status, RowStatus::Deleted);

    // All three changes are undone, back to the merged five rows in code order.
    ds.cancelUpdates();
    EXPECT_EQ(column("COD"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(ds.changeCount(), 0);

    // After cancelUpdates the dataset is not in edit state, so setting a field throws.
    EXPECT_THROW(ds.fieldByName("NOME")->setAsString("x"), quorin::UserError); // not editing
    ds.edit();
    EXPECT_THROW(ds.fieldByName("COD")->setAsString("um"), ConversionError);

    ds.close();
    EXPECT_NO_THROW(ds.cancelUpdates()); // a closed dataset has no change to drop
}

// An apply that wrote some of the changes takes only those out of the change log: a
// written deletion is gone for good, the rows not written can still be undone.
TEST_F(MemoryDataSet, AMergeTakesOnlyTheWrittenRowsOutOfTheChangeLog)
{
    ds.locate("COD", 2);
    ds.edit();
    ds.fieldByName("NOME")->setAsString("Ana Maria");
    ds.post();
    ds.append();
    ds.fieldByName("COD")->setAsInteger(6);
    ds.post();
    const Bookmark six = ds.bookmark();
    for (int cod : {4, 5}) {
        ds.locate("COD", cod);
        ds.deleteRecord();
    }
    const QVector<DeltaRow> delta = ds.delta(); // natural order: 2, 4, 5, 6
    ASSERT_EQ(delta.size(), 4);
    // Only the deletion of 4 and the insert of 6 count as written: the edit of 2 and the deletion
    // of 5 stay in the log, so cancelUpdates brings back 5 and Ana's old name, while 4 stays gone
    // and 6 stays.
    ds.mergeChangeLog({delta[1].bookmark, delta[3].bookmark}); // 4 and 6 were written
    EXPECT_EQ(ds.changeCount(), 2);

    ds.cancelUpdates();
    EXPECT_EQ(column("COD"), (QStringList{"1", "2", "3", "5", "6"}));
    EXPECT_EQ(column("NOME").at(1), "Ana");
    ds.gotoBookmark(six);
    // Code 6 is last among the five remaining rows in natural order, so its record number is 5.
    EXPECT_EQ(ds.recNo(), 5);
}

TEST_F(MemoryDataSet, CalculatedFieldsFollowEveryPost)
{
    ClientDataSet calc;
    calc.addField({"VND", FieldType::Decimal, FieldKind::Data, 0, 2});
    calc.addField({"COM", FieldType::Decimal, FieldKind::Data, 0, 2});
    calc.addField({"PERCENT", FieldType::Float, FieldKind::Calculated, 0, 0, "", "#,###,##0.00"});
    // Runs after each post: VND 200 and COM 5 give 5 / 200 * 100 = 2.5, shown as 2,50 by the mask.
    calc.onCalcFields = [](DataSet &d) {
        const Decimal vnd = d.fieldByName("VND")->asDecimal();
        if (!vnd.isZero())
            d.fieldByName("PERCENT")->setAsFloat(d.fieldByName("COM")->asDecimal().toDouble() / vnd.toDouble() * 100);
    };
    calc.createDataSet();
    calc.append();
    calc.fieldByName("VND")->setAsString("200");
    calc.fieldByName("COM")->setAsString("5");
    calc.post();
    EXPECT_EQ(calc.fieldByName("PERCENT")->displayText(), "2,50");
    calc.edit();
    calc.fieldByName("VND")->setAsString("0");
    calc.post();
    // With VND zero the handler sets nothing, and PERCENT reads as null, so the previous post's
    // value is not carried over.
    EXPECT_TRUE(calc.fieldByName("PERCENT")->isNull());
}

TEST_F(MemoryDataSet, ControlsCatchUpOnceWhenEnabledAgain)
{
    DataSetModel model;
    model.setDataSet(&ds);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // While controls are disabled the model hears nothing of the three appends; enabling them
    // sends one reset instead of one per row.
    ds.disableControls();
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.fieldByName("COD")->setAsInteger(10 + i);
        ds.post();
    }
    EXPECT_EQ(model.rowCount(), 5); // the views still see what they were told
    ds.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Saldo");
    // Row 4, column 2 is Álvaro's balance, 5000.50, shown through the field's mask with dot
    // thousands and a comma decimal; the numeric column aligns right.
    EXPECT_EQ(model.data(model.index(4, 2)).toString(), "5.000,50");
    EXPECT_EQ(model.data(model.index(4, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(MemoryDataSet, ReportConnectionsOpenByHandlerOrByDefault)
{
    auto &registry = ReportDataRegistry::instance();
    ClientDataSet other;
    other.addField({"X", FieldType::Integer});
    int handled = 0;
    registry.addConnection("RvdsPessoas", &ds); // default open
    // A handler replaces the default opening: it counts the call and reopens the dataset itself.
    registry.addConnection("RvdsOutro", &other, [&] { ++handled; other.close(); other.createDataSet(); });
    registry.addDataSet("cdsPessoas", &ds);
    // Names are matched without regard to case, as this lookup and the connection names below
    // show.
    EXPECT_EQ(registry.dataSet("CDSPESSOAS"), &ds);

    ds.locate("COD", 4);
    // Default opening disables the dataset's controls and moves to the first row;
    // restoreConnection enables them again and goes back to code 4, the row current before, even
    // after next.
    auto opened = registry.openConnection("rvdspessoas");
    EXPECT_TRUE(ds.controlsDisabled());
    EXPECT_EQ(ds.recNo(), 1); // the engine reads from the first row
    ds.next();
    registry.restoreConnection(opened);
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(ds.fieldByName("COD")->asInteger(), 4);

    ds.close();
    // A closed dataset is opened for the report and closed again on restore.
    opened = registry.openConnection("RvdsPessoas");
    EXPECT_TRUE(ds.isActive());
    registry.restoreConnection(opened);
    EXPECT_FALSE(ds.isActive()); // closed again, as it was

    registry.restoreConnection(registry.openConnection("RvdsOutro"));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(other.isActive()); // a handler's dataset stays open
    // An unknown connection name throws.
    EXPECT_THROW(registry.openConnection("RvdsNada"), quorin::UserError);
}
