/*
 * Tests the grid helpers on a DBGrid over a dataset of string fields. ajusta_largura_colunas hands
 * the spare client width to columns whose field tag is set, never narrowing them below that tag.
 * ordena_por_coluna switches between ascending and descending named indexes and colours the
 * titles. mostra_hint_celula builds a cell's hint from its title and value. formata_titulos_grid
 * is checked by painting the header with and without the program's skin. The fixture makes fields
 * F0, F1 and so on with the given tags and shows a 500 by 200 grid so that client width and column
 * positions are laid out.
 */
#include "platform/data/DBGrid.h"
#include "shell/unt_auxiliar.h"
#include "shell/unt_funcoes.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>

using namespace quorin::data;

// A grid over a dataset of customers; each column's field Tag is its minimum width.
class GridRoutines : public ::testing::Test
{
protected:
    void build(const QVector<int> &tags, DBGrid::Options options = DBGrid::Titles)
    {
        for (int i = 0; i < tags.size(); ++i) {
            // Every field is a 20-character data string; only its tag varies.
            FieldSpec definition{QStringLiteral("F%1").arg(i), FieldType::String, FieldKind::Data, 20};
            definition.tag = tags[i];
            ds.addField(definition);
        }
        ds.createDataSet();
        grid.setDataSet(&ds);
        grid.setOptions(options);
        grid.resize(500, 200);
        grid.show();
    }

    // Gives the columns widths that leave `spare` pixels of the client width free.
    void leaveSpare(int spare, int fixedCost)
    {
        const int n = grid.columnCount();
        const int total = grid.clientWidth() - spare - fixedCost;
        for (int i = 0; i < n; ++i)
            grid.column(i).setWidth(total / n + (i < total % n ? 1 : 0));
    }

    QVector<int> widths()
    {
        QVector<int> w;
        for (int i = 0; i < grid.columnCount(); ++i)
            w << grid.column(i).width();
        return w;
    }

    DataSet ds;
    DBGrid grid;
};

TEST_F(GridRoutines, SpareWidthGoesToTaggedColumnsInWholeShares)
{
    build({0, 30, 30, 30});
    leaveSpare(10, 0);
    const QVector<int> before = widths();
    ajusta_largura_colunas(&grid);
    // 10 spare pixels over three tagged columns give 3 each. The leftover pixel is not handed out,
    // and the untagged column keeps its width.
    EXPECT_EQ(widths(), (QVector<int>{before[0], before[1] + 3, before[2] + 3, before[3] + 3}));
}

TEST_F(GridRoutines, ColumnLinesAndTheIndicatorCountAsUsedWidth)
{
    build({0, 20}, DBGrid::Titles | DBGrid::ColLines | DBGrid::Indicator);
    // With column lines and the indicator counted as used, the only tagged column receives the
    // full 6 spare pixels.
    leaveSpare(6, 2 + DBGrid::IndicatorWidth); // one pixel per column and 11 for the indicator
    const QVector<int> before = widths();
    ajusta_largura_colunas(&grid);
    EXPECT_EQ(widths()[1], before[1] + 6);
}

TEST_F(GridRoutines, ANarrowGridNarrowsTaggedColumnsNoneBelowItsTag)
{
    build({0, 40, 95});
    // A spare of -20 over two tagged columns takes 10 from each, but no column goes below its tag.
    leaveSpare(-20, 0);
    const QVector<int> before = widths();
    ajusta_largura_colunas(&grid);
    EXPECT_EQ(widths()[0], before[0]);
    EXPECT_EQ(widths()[1], std::max(before[1] - 10, 40));
    EXPECT_EQ(widths()[2], std::max(before[2] - 10, 95));
}

TEST_F(GridRoutines, WithoutTaggedColumnsEveryWidthStays)
{
    build({0, 0});
    leaveSpare(50, 0);
    const QVector<int> before = widths();
    ajusta_largura_colunas(&grid);
    EXPECT_EQ(widths(), before);
}

TEST_F(GridRoutines, HiddenTaggedColumnsTakeTheirShareOutOfSight)
{
    // All eleven columns are tagged 5 and two are hidden, each 20 wide.
    build(QVector<int>(11, 5));
    grid.column(3).setVisible(false);
    grid.column(7).setVisible(false);
    for (int i = 0; i < 11; ++i)
        grid.column(i).setWidth(20);
    const int used = 9 * grid.column(0).width() - 2; // a hidden column counts as -1
    // The share divides by all 11 tagged columns, hidden ones included, so each visible column
    // gains less than if the spare were split over nine.
    const int share = (grid.clientWidth() - used) / 11;
    ajusta_largura_colunas(&grid);
    EXPECT_EQ(grid.column(0).width(), 20 + share);
    EXPECT_FALSE(grid.column(3).isVisible());
}

TEST_F(GridRoutines, TitleClicksColourTheTitlesAndSortByCaseInsensitiveIndexes)
{
    build({0, 0});
    // Mixed case in F0 shows the ascending index ignores case: "A" sorts before "b".
    const char *rows[][2] = {{"b", "2"}, {"A", "3"}, {"c", "1"}};
    for (const auto &r : rows) {
        ds.append();
        ds.fieldByName("F0")->setAsString(r[0]);
        ds.fieldByName("F1")->setAsString(r[1]);
        ds.post();
    }
    // Walks the whole dataset, leaving it at eof, and joins one field's values.
    auto firstValues = [this](const char *field) {
        QString s;
        for (ds.first(); !ds.eof(); ds.next())
            s += ds.fieldByName(field)->asString();
        return s;
    };
    ordena_por_coluna(&grid, 0, &ds);
    EXPECT_EQ(ds.indexName(), "F0");
    EXPECT_EQ(firstValues("F0"), "Abc");
    // The clicked title turns red and bold; the other titles are navy.
    EXPECT_EQ(grid.column(0).titleColor(), QColor(Qt::red));
    EXPECT_EQ(grid.column(1).titleColor(), QColor(0, 0, 128));
    EXPECT_TRUE(grid.column(0).titleFont().bold());

    // A second click on the same column switches to the descending index named with the DES
    // suffix.
    ordena_por_coluna(&grid, 0, &ds); // already ascending: descending now
    EXPECT_EQ(ds.indexName(), "F0DES");
    EXPECT_EQ(firstValues("F0"), "cbA");

    ordena_por_coluna(&grid, 1, &ds);
    EXPECT_EQ(ds.indexName(), "F1");
    EXPECT_EQ(firstValues("F1"), "123");
    EXPECT_EQ(grid.column(0).titleColor(), QColor(0, 0, 128));
    EXPECT_EQ(grid.column(1).titleColor(), QColor(Qt::red));

    // A plain field order leaves no named index current: the next click sorts ascending.
    ds.setIndexFieldNames("F0");
    ordena_por_coluna(&grid, 0, &ds);
    EXPECT_EQ(ds.indexName(), "F0");
    // Controls are enabled again after the sort.
    EXPECT_FALSE(ds.controlsDisabled());
}

TEST_F(GridRoutines, HintsShowTitleAndValueOfTheCellUnderTheMouse)
{
    build({0, 0, 0}, DBGrid::Titles | DBGrid::Indicator);
    ds.append();
    ds.fieldByName("F0")->setAsString("Ana");
    ds.fieldByName("F1")->setAsString("x");
    ds.post();
    grid.column(0).setTitle("Nome");
    grid.column(1).setTitle("  ");
    grid.column(2).setTitle("Cidade lookup");
    // Points are given in grid coordinates, so the viewport's offset below the titles and beside
    // the indicator is added; the +2 lands inside the cell.
    const QPoint origin = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    auto cellPoint = [&](int column) {
        return QPoint(origin.x() + grid.columnViewportPosition(column) + 2, origin.y() + 2);
    };

    mostra_hint_celula(&grid, Qt::NoModifier, cellPoint(0).x(), cellPoint(0).y());
    // The hint is the title, a colon, a carriage return and the indented value. The pause drops to
    // 1 when a new cell is entered.
    EXPECT_EQ(grid.hint(), QStringLiteral("Nome: \r  Ana"));
    EXPECT_EQ(applicationHintPause(), 1);
    mostra_hint_celula(&grid, Qt::NoModifier, cellPoint(0).x() + 1, cellPoint(0).y());
    EXPECT_EQ(applicationHintPause(), 500); // the same cell: the usual pause

    // The column titled with "lookup" keeps the previous hint.
    mostra_hint_celula(&grid, Qt::NoModifier, cellPoint(2).x(), cellPoint(2).y());
    EXPECT_EQ(grid.hint(), QStringLiteral("Nome: \r  Ana")); // a lookup column leaves it
    mostra_hint_celula(&grid, Qt::NoModifier, cellPoint(1).x(), cellPoint(1).y());
    EXPECT_EQ(grid.hint(), ""); // a blank title
    grid.setHint("x");
    // Points above the cells or left of them clear the hint.
    mostra_hint_celula(&grid, Qt::NoModifier, cellPoint(0).x(), origin.y() - 3); // over the titles
    EXPECT_EQ(grid.hint(), "");
    grid.setHint("x");
    mostra_hint_celula(&grid, Qt::NoModifier, origin.x() - 3, cellPoint(0).y()); // over the indicator
    EXPECT_EQ(grid.hint(), "");
}

// The painted titles, with the program's skin (a style sheet that colours header
// sections) and with the style used without it: the title just sorted is red, the
// others navy.
TEST_F(GridRoutines, ThePaintedTitlesAreNavyAndTheSortedOneRed)
{
    // The skin is a style sheet that colours header sections; it is loaded to check that titles
    // keep their colours under it.
    QFile skinFile(QStringLiteral(QUORIN_SOURCE_DIR "/assets/mxskin24.skn"));
    ASSERT_TRUE(skinFile.open(QIODevice::ReadOnly));
    const QString skin = QString::fromUtf8(skinFile.readAll());
    // Clears the application style sheet when the test leaves, even on an assertion failure.
    struct SheetGuard {
        ~SheetGuard() { qApp->setStyleSheet(QString()); }
    } guard;
    // Fusion gives the same painting on every platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    build({0, 0, 0});
    grid.column(0).setTitle("Código");
    grid.column(1).setTitle("Descrição do Produto");
    grid.column(2).setTitle("Embalagem");
    grid.resize(800, 200);
    // formata_titulos_grid is applied again after each style sheet change.
    for (const QString &sheet : {QString(), skin}) {
        SCOPED_TRACE(sheet.isEmpty() ? "without the skin" : "with the skin");
        qApp->setStyleSheet(sheet);
        formata_titulos_grid(&grid);
        // Sorting by column 1 and then column 2 also checks that the previous red title turns navy
        // again.
        for (int sorted : {1, 2}) {
            ordena_por_coluna(&grid, sorted, &ds);
            QHeaderView *header = grid.horizontalHeader();
            const QImage image = header->grab().toImage();
            for (int c = 0; c < grid.columnCount(); ++c) {
                SCOPED_TRACE(grid.column(c).title().toStdString());
                // The section is inset by 3 pixels on each side to skip borders and kept inside
                // the grabbed image.
                const QRect section = QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                                            header->height())
                                          .adjusted(3, 3, -3, -3)
                                          .intersected(image.rect());
                int red = 0, navy = 0;
                for (int y = section.top(); y <= section.bottom(); ++y) {
                    for (int x = section.left(); x <= section.right(); ++x) {
                        const QColor p = image.pixelColor(x, y);
                        // These colour thresholds count strongly red and strongly blue pixels
                        // while ignoring grey, white and edge pixels.
                        red += p.red() > 170 && p.green() < 90 && p.blue() < 90;
                        navy += p.blue() > 90 && p.red() < 60 && p.green() < 60;
                    }
                }
                // The sorted title must show more than 10 red pixels and no navy ones; every other
                // title must show the reverse.
                EXPECT_GT(c == sorted ? red : navy, 10);
                EXPECT_EQ(c == sorted ? navy : red, 0);
            }
        }
    }
}
