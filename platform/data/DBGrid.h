#pragma once

#include "platform/data/DataSetModel.h"

#include <QTableView>

namespace quorin::data {

class DBGrid;

// One column of a data grid, addressed by position: its field, title and width.
class DBGridColumn
{
public:
    DBGridColumn(DBGrid *grid, int index) : m_grid(grid), m_index(index) {}

    int index() const { return m_index; }
    QString fieldName() const;
    Field *field() const; // nullptr when the dataset has no such field
    QString title() const;
    void setTitle(const QString &title);
    QFont titleFont() const;
    void setTitleFont(const QFont &font);
    QColor titleColor() const;
    void setTitleColor(const QColor &color);
    int width() const;
    void setWidth(int width);
    bool isVisible() const;
    void setVisible(bool visible);

private:
    void change(const std::function<void(DataSetModel::Column &)> &edit);

    DBGrid *m_grid;
    int m_index;
};

// A data grid over a dataset: its columns bound to fields, titles, display formats,
// title clicks, row colours by rule, one or several selected rows and a hint. The
// selected row follows the dataset's current row and the other way round.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    enum Option {
        Titles = 0x1,
        Indicator = 0x2,   // the record indicator column (11 pixels)
        ColLines = 0x4,
        RowLines = 0x8,
        RowSelect = 0x10,
        MultiSelect = 0x20,
        Editing = 0x40,
    };
    Q_DECLARE_FLAGS(Options, Option)
    static constexpr int IndicatorWidth = 11;

    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_model.dataSet(); }
    DataSetModel &dataModel() { return m_model; }

    // Columns: without any added, one per visible field of the dataset.
    DBGridColumn addColumn(const QString &fieldName, const QString &title = QString(), int width = -1);
    int columnCount() const { return m_model.columnCount(); }
    DBGridColumn column(int index) { return DBGridColumn(this, index); }
    void moveColumn(int from, int to);

    void setOptions(Options options);
    Options options() const { return m_options; }

    // Colours by rule: called for every shown cell.
    void setCellStyle(std::function<CellStyle(const DataSet &, int row, const Field *)> rule)
    {
        m_model.setCellStyle(std::move(rule));
    }

    // Bookmarks of the selected rows (the current row when nothing is selected).
    QList<Bookmark> selectedRows() const;

    // The hint shown over the grid.
    QString hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }

    // The width the columns may fill (with the indicator column).
    int clientWidth() const;

    // The cell under a point of the grid: column and row counted from 0 with the
    // indicator column and the title row as 0; -1 outside the cells.
    struct Cell {
        int column = -1;
        int row = -1;
    };
    Cell mouseCoord(int x, int y) const;
    // The dataset row shown at a visible record line (0 = the first shown line).
    int rowAtLine(int line) const;

signals:
    void titleClicked(int column);
    // The mouse moved over the grid (grid coordinates).
    void mouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override; // moves over the titles

private:
    friend class DBGridColumn;
    void followDataSet(int row);
    int shownColumn(int column) const; // the column itself, or the first shown one
    void rememberWidths();
    void applyWidths();

    DataSetModel m_model;
    Options m_options;
    bool m_following = false;
    struct Section {
        int width;
        bool hidden;
    };
    QHash<QString, Section> m_sections; // by field, kept across the model's resets
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBGrid::Options)

// Tab and Shift+Tab leave a grid for the window's next and previous controls, so the
// buttons beside it can be reached from the keyboard; the arrows move between its cells.
void tabLeavesGrid(QAbstractItemView *grid);

// The application's hint pause in milliseconds (how long the mouse rests before a hint).
void setApplicationHintPause(int milliseconds);
int applicationHintPause();

} // namespace quorin::data
