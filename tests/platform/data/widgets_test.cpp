/*
 * Drives the data-aware widgets against an in-memory DataSet of four sellers: DBGrid sharing and
 * moving the current row, its columns, widths, colours and mouse cells; CurrentRowFollower called
 * back on each move; DBEdit and DBLookupComboBox kept in step by CodeLookupPair; bound edits that
 * write only in edit state and refuse numbers their field cannot take; and Tab leaving a grid.
 * Tests that send keys or clicks show their window and make it active so QTest events reach the
 * focused widget. ScriptedDialogs collects the texts of messages, read back through texts().
 */
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quorin::data;

// A seller list as the filter windows show it.
class DataWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Codes are ten times the position: Ana 10, Bruno 20, Carla 30, Davi 40; the name field's
        // length of 40 is where the grid width and edit limit below come from.
        list.addField({"COD_VENDEDOR", FieldType::Integer});
        list.addField({"NOM_VENDEDOR", FieldType::String, FieldKind::Data, 40});
        list.createDataSet();
        const QStringList names{"Ana", "Bruno", "Carla", "Davi"};
        for (int i = 0; i < names.size(); ++i) {
            list.append();
            list.fieldByName("COD_VENDEDOR")->setAsInteger(10 * (i + 1));
            list.fieldByName("NOM_VENDEDOR")->setAsString(names[i]);
            list.post();
        }
        list.mergeChangeLog();
        list.first();
    }

    DataSet list;
};

TEST_F(DataWidgets, GridAndDataSetShareTheCurrentRow)
{
    DBGrid grid;
    grid.setDataSet(&list);
    grid.resize(400, 200);
    grid.show();
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.column(1).title(), "NOM_VENDEDOR");
    list.locate("NOM_VENDEDOR", "Carla");
    // Locating Carla in the dataset moves the grid's current cell to row 2, and setting the grid's
    // row 3 moves the dataset to Davi.
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(3, 1));
    EXPECT_EQ(list.fieldByName("NOM_VENDEDOR")->asString(), "Davi");

    // With RowSelect and MultiSelect whole rows are chosen, and selectedRows hands them back as
    // bookmarks.
    grid.setOptions(grid.options() | DBGrid::RowSelect | DBGrid::MultiSelect);
    grid.clearSelection();
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QList<Bookmark> chosen = grid.selectedRows();
    ASSERT_EQ(chosen.size(), 2);
    list.gotoBookmark(chosen[1]);
    // The second bookmark is row 2, Carla, whose code is 30.
    EXPECT_EQ(list.fieldByName("COD_VENDEDOR")->asInteger(), 30);
}

// A detail shows the master's current row however it moved, and nothing once there
// is no row: the grid's keys and clicks, a sort, a filter, a reload, an empty or closed
// master.
TEST_F(DataWidgets, ADetailFollowsItsMastersCurrentRowEveryWay)
{
    DBGrid grid;
    grid.setDataSet(&list);
    grid.resize(400, 200);
    grid.show();
    QString detail = "Ana";
    int shown = 0;
    // The callback counts its calls in shown and copies the current name, or an empty text when
    // the dataset has no rows.
    CurrentRowFollower follower(&list, [&] {
        ++shown;
        detail = list.isEmpty() ? QString() : list.fieldByName("NOM_VENDEDOR")->asString();
    }, nullptr);
    const auto current = [&] { return list.isEmpty() ? QString() : list.fieldByName("NOM_VENDEDOR")->asString(); };
    const auto cellCentre = [&](int row) { return grid.visualRect(grid.model()->index(row, 1)).center(); };
    // Recreates the dataset with names only, leaving codes unset, and stands on the first row.
    const auto reload = [&](const QStringList &names) {
        list.createDataSet();
        for (const QString &name : names) {
            list.append();
            list.fieldByName("NOM_VENDEDOR")->setAsString(name);
            list.post();
        }
        list.first();
    };
    // Order matters: each move starts where the one before left the row, and after each one detail
    // must match the row the dataset stands on.
    const struct {
        const char *move;
        std::function<void()> act;
    } moves[] = {
        {"Down in the grid", [&] { grid.setFocus(); QTest::keyClick(&grid, Qt::Key_Down); }},
        {"a click on a cell", [&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(3)); }},
        {"a click on the row indicator",
         [&] {
             // The vertical header is the row indicator; a click two pixels inside row 0's section
             // picks that row.
             QHeaderView *indicator = grid.verticalHeader();
             QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                               QPoint(indicator->width() / 2, indicator->sectionViewportPosition(0) + 2));
         }},
        {"a sort that keeps the row", [&] { list.addIndex("DES", "NOM_VENDEDOR", {true, false}); list.setIndexName("DES"); }},
        {"Up after the sort", [&] { QTest::keyClick(&grid, Qt::Key_Up); }},
        {"a filter that hides the row",
         [&] {
             // The name is captured before filtering, so the filter hides exactly the row the
             // dataset stands on and the current row must change.
             const QString hidden = current();
             list.setFilter([hidden](const DataSet &d) { return d.fieldByName("NOM_VENDEDOR")->asString() != hidden; });
             list.setFiltered(true);
         }},
        {"a reload whose first row sits on the same line", [&] { reload({"Elisa", "Fábio"}); }},
        {"an empty reload", [&] { reload({}); }},
        {"a reload after an empty one", [&] { reload({"Gil"}); }},
        {"a close", [&] { list.close(); }},
    };
    for (const auto &move : moves) {
        move.act();
        EXPECT_EQ(detail, current()) << move.move;
    }

    // An edit of the row is not a move.
    reload({"Hugo"});
    // Editing changes the row's value but not its position, so the follower must not be called.
    const int before = shown;
    list.edit();
    list.fieldByName("NOM_VENDEDOR")->setAsString("Hugo Neto");
    list.post();
    EXPECT_EQ(shown, before);
}

TEST_F(DataWidgets, ColumnsTitlesAndColoursByRule)
{
    DBGrid grid;
    grid.setDataSet(&list);
    // addColumn takes a field name, a title and optionally a width; a name with no such field
    // still adds a column, whose field is null.
    grid.addColumn("NOM_VENDEDOR", "Vendedor", 120);
    grid.addColumn("COD_VENDEDOR", "Código");
    grid.addColumn("SEM_CAMPO");
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.column(0).width(), 120);
    EXPECT_EQ(grid.column(1).field()->fieldName(), "COD_VENDEDOR");
    EXPECT_EQ(grid.column(2).field(), nullptr);
    // Data column 0 is COD_VENDEDOR: row 1 holds 20, a multiple of 20, so it turns red; row 0
    // holds 10 and gets an invalid colour, which leaves no foreground at all.
    grid.setCellStyle([](const DataSet &ds, int row, const Field *) {
        const bool even = ds.valueAt(row, 0).toInt() % 20 == 0;
        return CellStyle{even ? QColor(Qt::red) : QColor(), QColor()};
    });
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid.model()->data(grid.model()->index(0, 0), Qt::ForegroundRole).isValid());

    // Title colour and width travel with the column: after Código moves to the front, Vendedor's
    // 120 is found at index 1.
    grid.column(1).setTitleColor(Qt::red);
    grid.moveColumn(1, 0);
    EXPECT_EQ(grid.column(0).title(), "Código");
    EXPECT_EQ(grid.column(0).titleColor(), QColor(Qt::red));
    EXPECT_EQ(grid.column(1).width(), 120);
}

// Columns chosen over a grid that showed the dataset's own columns are sized by their
// own fields, wide enough for their titles; the indicator column does not number rows.
TEST_F(DataWidgets, ChosenColumnsTakeTheirOwnFieldsWidths)
{
    DBGrid grid;
    grid.setDataSet(&list);
    grid.addColumn("NOM_VENDEDOR", "Vendedor");
    grid.addColumn("COD_VENDEDOR", "Código");
    // Widths count the width of the digit 0 plus 8 pixels: 40 digits for the 40-character name;
    // the indicator shows no row numbers.
    const int digit = grid.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EXPECT_EQ(grid.column(0).width(), 40 * digit + 8);
    EXPECT_FALSE(grid.model()->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());

    DBGrid titled;
    // Columns are chosen before the dataset is set; the long title must widen the code column past
    // twelve digits and at least to its header section's hint.
    titled.addColumn("COD_VENDEDOR", "Código do vendedor que atende o cliente");
    titled.setDataSet(&list);
    EXPECT_GT(titled.column(0).width(), 12 * digit + 8);
    EXPECT_GE(titled.column(0).width(), titled.horizontalHeader()->sectionSizeHint(0));
}

TEST_F(DataWidgets, MouseCoordinatesCountTheTitleRowAndIndicatorAsZero)
{
    DBGrid grid;
    grid.setDataSet(&list);
    grid.resize(400, 200);
    grid.show();
    const QPoint cellOrigin = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    const int rowHeight = grid.rowHeight(0);
    // Points just inside the first cell, one column and row further, left of the cells, above
    // them, and below the four rows, which gives row -1.
    const struct {
        QPoint at;
        int column, row;
    } cases[] = {
        {{cellOrigin.x() + 2, cellOrigin.y() + 2}, 1, 1},
        {{cellOrigin.x() + grid.columnWidth(0) + 2, cellOrigin.y() + rowHeight + 2}, 2, 2},
        {{cellOrigin.x() - 3, cellOrigin.y() + 2}, 0, 1},
        {{cellOrigin.x() + 2, cellOrigin.y() - 3}, 1, 0},
        {{cellOrigin.x() + 2, cellOrigin.y() + 10 * rowHeight}, 1, -1},
    };
    for (const auto &c : cases) {
        const DBGrid::Cell cell = grid.mouseCoord(c.at.x(), c.at.y());
        EXPECT_EQ(cell.column, c.column) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(cell.row, c.row) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(DataWidgets, CodeFieldAndLookupComboShowEachOther)
{
    DBEdit code;
    code.bind(&list, "COD_VENDEDOR");
    DBLookupComboBox combo;
    combo.setListSource(&list, "COD_VENDEDOR", "NOM_VENDEDOR");
    CodeLookupPair pair(&code, &combo);
    // prepare leaves both empty, with no code and nothing chosen in the combo, which lists all
    // four sellers.
    pair.prepare();
    EXPECT_EQ(code.text(), "");
    EXPECT_EQ(combo.currentIndex(), -1);
    ASSERT_EQ(combo.count(), 4);

    // Picking entry 1 moves the list to Bruno and writes his code, 20, into the code field.
    emit combo.activated(1); // the user picks "Bruno"
    EXPECT_EQ(list.fieldByName("NOM_VENDEDOR")->asString(), "Bruno");
    EXPECT_EQ(pair.code(), "20");

    // A code of a whole-number key takes its digits only, as many as the key holds.
    const struct {
        const char *typed;
        const char *kept;
        const char *shown;
    } cases[] = {{"30", "30", "Carla"}, {"31", "31", ""},           {"abc", "", ""},
                 {"", "", ""},          {" 4a0", "40", "Davi"},     {"1234567890", "123456789", ""}};
    // Typing keeps only digits, at most nine: ' 4a0' keeps 40, which finds Davi, and '1234567890'
    // stops at 123456789; a code with no seller, like 31, leaves the combo blank.
    for (const auto &c : cases) {
        code.clear();
        QTest::keyClicks(&code, QString::fromLatin1(c.typed));
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(code.text(), QString::fromLatin1(c.kept)) << c.typed;
    }

    // A key of text (a state, a plate) takes what is typed.
    QLineEdit name;
    DBLookupComboBox byName;
    byName.setListSource(&list, "NOM_VENDEDOR", "NOM_VENDEDOR");
    CodeLookupPair namePair(&name, &byName);
    namePair.prepare();
    QTest::keyClicks(&name, "Bruno");
    EXPECT_EQ(name.text(), "Bruno");
    EXPECT_EQ(byName.currentText(), "Bruno");
}

// A field bound to the list shows the line picked even when the list already stood on
// it: the first line after opening, or any line the list was moved to before.
TEST_F(DataWidgets, ABoundEditShowsTheLinePickedWhereTheListStands)
{
    DBEdit code;
    code.bind(&list, "COD_VENDEDOR");
    DBLookupComboBox combo;
    combo.setListSource(&list, "COD_VENDEDOR", "NOM_VENDEDOR");
    // The first and last entries; setRecNo already puts the list on that line, so activation must
    // fill the code without the list moving.
    for (int entry : {0, combo.count() - 1}) {
        list.setRecNo(entry + 1);
        code.clear();
        emit combo.activated(entry);
        EXPECT_EQ(code.text(), combo.itemData(entry).toString()) << "entry " << entry;
    }
}

TEST_F(DataWidgets, ABoundEditWritesOnlyWhileTheDataSetIsEdited)
{
    DBEdit edit;
    edit.bind(&list, "NOM_VENDEDOR");
    // Binding shows the current row at once, and the field's length 40 becomes the edit's limit.
    EXPECT_EQ(edit.text(), "Ana");
    EXPECT_EQ(edit.maxLength(), 40);
    edit.setText("Outro");
    edit.setModified(true);
    // Return while the dataset is only browsed writes nothing; in edit state, further down, it
    // writes the text that post then keeps.
    emit edit.returnPressed();
    EXPECT_EQ(list.fieldByName("NOM_VENDEDOR")->asString(), "Ana"); // browsing: nothing written
    list.next();
    EXPECT_EQ(edit.text(), "Bruno");
    list.edit();
    edit.setText("Bruna");
    edit.setModified(true);
    emit edit.returnPressed();
    list.post();
    EXPECT_EQ(list.fieldByName("NOM_VENDEDOR")->asString(), "Bruna");
}

// Tab and Shift+Tab leave a grid for the controls beside it; the grid's own Tab would
// move between its cells and wrap round.
TEST_F(DataWidgets, TabAndShiftTabLeaveTheGrid)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *grid = new DBGrid(&window);
    auto *after = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(grid), static_cast<QWidget *>(after)})
        layout->addWidget(w);
    grid->setDataSet(&list);
    window.show();
    QApplication::setActiveWindow(&window);
    // From a current cell in row 1, Tab must reach the edit after the grid and Shift+Tab the one
    // before it, not move between cells.
    const std::pair<Qt::Key, QWidget *> ways[] = {{Qt::Key_Tab, after}, {Qt::Key_Backtab, before}};
    for (const auto &[key, reached] : ways) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), reached) << key;
    }
}

// A bound number edit left emptied, or holding a text its field cannot take, keeps the
// focus and the row keeps its value; a save that hands the edit's text over stops too.
TEST_F(DataWidgets, ABoundNumberEditRefusesWhatItsFieldCannotTake)
{
    quorin::ScriptedDialogs dialogs;
    quorin::QuorinWindow window;
    // The label is the edit's buddy; its text without the & and the colon, Código, names the field
    // in the message.
    auto *label = new QLabel("C&ódigo :", &window);
    auto *code = new DBEdit(&window);
    label->setBuddy(code);
    auto *next = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(code), static_cast<QWidget *>(next)})
        layout->addWidget(w);
    code->bind(&list, "COD_VENDEDOR");
    window.show();
    QApplication::setActiveWindow(&window);
    list.edit();
    const struct {
        const char *typed;
        const char *told;
    } cases[] = {
        {"", "Informe o valor de \"Código\"."},
        {"  ", "Informe o valor de \"Código\"."},
        {"12a", "'12a' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        code->setFocus();
        code->selectAll();
        // Selecting all and pressing Backspace empties the edit before each case is typed; the
        // dialogs are cleared so only the message from leaving counts.
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClicks(code, c.typed);
        dialogs.clear();
        QTest::keyClick(code, Qt::Key_Tab);
        EXPECT_EQ(dialogs.texts(), QStringList{c.told});
        EXPECT_TRUE(code->hasFocus());
        EXPECT_EQ(code->text(), c.typed);
        EXPECT_EQ(list.fieldByName("COD_VENDEDOR")->asInteger(), 10);
        // Each refusal shows one message, keeps focus and the typed text, leaves the code at 10,
        // and writeBack throws as a save would.
        EXPECT_ANY_THROW(code->writeBack());
    }
    code->selectAll();
    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(list.fieldByName("COD_VENDEDOR")->asInteger(), 7);
    EXPECT_TRUE(next->hasFocus());
}

// What a bound number edit shows when it is left is what its row holds, also where the
// number filter completed a lone comma to "0,".
TEST(BoundNumberEdit, KeepsWhatItShowsWhenLeft)
{
    DataSet rates;
    rates.addField({"PER_DARF", FieldType::Decimal, FieldKind::Data, 0, 3});
    rates.createDataSet();
    rates.append();
    rates.fieldByName("PER_DARF")->setAsString("1,5");
    rates.post();
    rates.mergeChangeLog();
    quorin::ScriptedDialogs dialogs;
    quorin::QuorinWindow window;
    auto *rate = new DBEdit(&window);
    // The number filter takes up to 15 digits with 3 decimals and completes a lone leading comma:
    // ',5' shows as 0,5.
    quorin::acceptDecimalTyping(rate, 15, 3);
    auto *next = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(rate);
    layout->addWidget(next);
    rate->bind(&rates, "PER_DARF");
    window.show();
    QApplication::setActiveWindow(&window);
    const struct {
        const char *typed;
        const char *shown;
        const char *kept;
    } cases[] = {{"0,", "0,", "0.000"}, {"7,", "7,", "7.000"}, {",5", "0,5", "0.500"}, {",", "0,", "0.000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each pass puts the row back to 1,5 in edit state and refreshes the edit to show it
        // before typing over it.
        rates.edit();
        rates.fieldByName("PER_DARF")->setAsString("1,5");
        rate->refresh();
        rate->setFocus();
        rate->selectAll();
        QTest::keyClicks(rate, c.typed);
        EXPECT_EQ(rate->text(), c.shown);
        QTest::keyClick(rate, Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus());
        // The field holds what was shown: 0, and 7, become 0.000 and 7.000, and 0,5 becomes 0.500,
        // with no message raised.
        EXPECT_EQ(rates.fieldByName("PER_DARF")->asDecimal().toString(), c.kept);
        rates.post();
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}
