/*
 * Shows a DataSet through the grid's DataSetModel and keeps the grid's current row and the
 * dataset's current row together. A user move sets the dataset's RecNo, and the dataset's
 * currentChanged moves the selection; m_following stops each side from echoing the other. Column
 * widths and hidden flags are remembered by upper-cased field name across model resets.
 * DBGridColumn handles reach the model and view through a column index. Mouse moves over the cells
 * and over both headers are reported through mouseMoved in the grid's own coordinates.
 */
#include "platform/data/DBGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

namespace quorin::data {

// --- Column ------------------------------------------------------------------------

QString DBGridColumn::fieldName() const
{
    // The index is fixed when the handle is made, so after moveColumn the handle addresses
    // whichever column now sits at that position.
    return m_grid->m_model.column(m_index).fieldName;
}

Field *DBGridColumn::field() const
{
    return m_grid->m_model.fieldAt(m_index);
}

QString DBGridColumn::title() const
{
    return m_grid->m_model.headerData(m_index, Qt::Horizontal).toString();
}

void DBGridColumn::change(const std::function<void(DataSetModel::Column &)> &edit)
{
    // The column is copied, edited and written back, so each setter reaches the model in a single
    // setColumn.
    DataSetModel::Column c = m_grid->m_model.column(m_index);
    edit(c);
    m_grid->m_model.setColumn(m_index, c);
}

void DBGridColumn::setTitle(const QString &title)
{
    change([&](DataSetModel::Column &c) { c.title = title; });
}

QFont DBGridColumn::titleFont() const
{
    return m_grid->m_model.column(m_index).titleFont;
}

void DBGridColumn::setTitleFont(const QFont &font)
{
    change([&](DataSetModel::Column &c) { c.titleFont = font; });
}

QColor DBGridColumn::titleColor() const
{
    return m_grid->m_model.column(m_index).titleColor;
}

void DBGridColumn::setTitleColor(const QColor &color)
{
    change([&](DataSetModel::Column &c) { c.titleColor = color; });
}

int DBGridColumn::width() const
{
    return m_grid->columnWidth(m_index);
}

void DBGridColumn::setWidth(int width)
{
    m_grid->setColumnWidth(m_index, width);
}

bool DBGridColumn::isVisible() const
{
    return !m_grid->isColumnHidden(m_index);
}

void DBGridColumn::setVisible(bool visible)
{
    m_grid->setColumnHidden(m_index, !visible);
}

// --- Titles --------------------------------------------------------------------------

namespace {

// Titles in the colour and font the grid gives each column. A style sheet that colours
// header sections would otherwise paint every title in its one colour.
class TitleHeader : public QHeaderView
{
public:
    explicit TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // Only a section whose model gives a ForegroundRole colour is painted here; any other
        // section is painted by the base class and the style sheet.
        const QVariant colour = model() ? model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole)
                                        : QVariant();
        if (!rect.isValid() || !colour.canConvert<QColor>()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        // The section is drawn with an empty text so that only its frame and background come from
        // the style, and the title is then drawn in the column's own colour.
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        const QString title = option.text;
        option.text.clear(); // the section without its title, which is painted below
        // The style leaves the painter clipped to nothing when it had no clip before.
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();

        option.text = title;
        const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
        painter->save();
        if (font.canConvert<QFont>())
            painter->setFont(font.value<QFont>());
        // The style decides the label's rectangle, and a title too long for it is elided.
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        painter->setPen(colour.value<QColor>());
        painter->drawText(label, int(option.textAlignment),
                          painter->fontMetrics().elidedText(title, textElideMode(), label.width()));
        painter->restore();
    }
};

} // namespace

// --- Grid ----------------------------------------------------------------------------

void tabLeavesGrid(QAbstractItemView *grid)
{
    // Tab leaves the grid instead of moving from cell to cell.
    grid->setTabKeyNavigation(false);
}

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent)
{
    setHorizontalHeader(new TitleHeader(this));
    setModel(&m_model);
    tabLeavesGrid(this);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Rows are fixed at the font's height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->viewport()->setMouseTracking(true);
        // The headers' viewports are filtered so that mouseMoved also fires over the titles and
        // the indicator column.
        header->viewport()->installEventFilter(this);
    }
    setOptions(Titles | Indicator | ColLines | RowLines);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::titleClicked);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        DataSet *ds = dataSet();
        if (m_following || !ds || !current.isValid() || current.row() == ds->currentRow())
            return;
        // RecNo counts from 1: grid row 0 is record 1. The grid's own moves that follow the
        // dataset (m_following) are not sent back.
        ds->setRecNo(current.row() + 1);
    });
    // A minimum of 0 lets a column width be set narrower than the style's minimum, down to 0.
    horizontalHeader()->setMinimumSectionSize(0);
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DBGrid::rememberWidths);
    // A reset clears the current index, so after the widths are restored the current row is
    // selected again from the dataset.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        if (dataSet())
            followDataSet(dataSet()->currentRow());
    });
}

void DBGrid::setDataSet(DataSet *dataSet)
{
    if (m_model.dataSet())
        disconnect(m_model.dataSet(), nullptr, this, nullptr);
    m_model.setDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &DataSet::currentChanged, this, &DBGrid::followDataSet);
}

void DBGrid::followDataSet(int row)
{
    if (m_following)
        return;
    m_following = true;
    // A row of -1 (no current row), or one past the model's rows, leaves the selection as it is.
    if (row >= 0 && row < m_model.rowCount()) {
        const QModelIndex index = m_model.index(row, shownColumn(currentIndex().column()));
        // MultiSelect keeps the other selected rows and only moves the current cell; otherwise the
        // selection becomes the whole row with RowSelect, or just the cell without it.
        if (m_options & MultiSelect)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                         | (m_options & RowSelect ? QItemSelectionModel::Rows
                                                                                  : QItemSelectionModel::NoUpdate));
        scrollTo(index);
    }
    m_following = false;
}

int DBGrid::shownColumn(int column) const
{
    // A hidden column cannot be scrolled to: the current cell moves to the first shown.
    if (column >= 0 && !isColumnHidden(column))
        return column;
    const QHeaderView *titles = horizontalHeader();
    // Sections are scanned in visual order, so the result is the leftmost shown column; when every
    // column is hidden the given column, or 0, is returned.
    for (int visual = 0; visual < titles->count(); ++visual) {
        if (!titles->isSectionHidden(titles->logicalIndex(visual)))
            return titles->logicalIndex(visual);
    }
    return std::max(0, column);
}

DBGridColumn DBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    QVector<DataSetModel::Column> columns;
    // When the model has no fixed columns yet, the list starts empty, so the first addColumn gives
    // a grid of just that column.
    if (m_model.hasFixedColumns()) {
        for (int i = 0; i < m_model.columnCount(); ++i)
            columns << m_model.column(i);
    }
    columns << DataSetModel::Column{fieldName, title, QFont(), QColor()};
    m_model.setColumns(columns);
    // The new column is last, so its index is the list's size minus one.
    const int index = int(columns.size()) - 1;
    if (width >= 0)
        setColumnWidth(index, width);
    return DBGridColumn(this, index);
}

void DBGrid::moveColumn(int from, int to)
{
    QVector<int> widths;
    QVector<bool> hidden;
    // Widths and hidden flags are taken per position before the move and moved the same way, so
    // each setting stays with its column.
    for (int i = 0; i < columnCount(); ++i) {
        widths << columnWidth(i);
        hidden << isColumnHidden(i);
    }
    m_model.moveColumn(from, to);
    widths.move(from, to);
    hidden.move(from, to);
    for (int i = 0; i < columnCount(); ++i) {
        setColumnWidth(i, widths[i]);
        setColumnHidden(i, hidden[i]);
    }
}

void DBGrid::rememberWidths()
{
    for (int i = 0; i < m_model.columnCount(); ++i) {
        // A column without its field yet (the dataset closed) has no width of its own.
        if (!m_model.fieldAt(i))
            continue;
        // The key is upper-cased, so a field named "Nome" and one named "NOME" share one
        // remembered width.
        const QString key = m_model.column(i).fieldName.toUpper();
        const bool hidden = isColumnHidden(i);
        // A hidden column tells no width: keep the one it had.
        const int width = hidden && m_sections.contains(key) ? m_sections.value(key).width : columnWidth(i);
        m_sections.insert(key, {width, hidden});
    }
}

void DBGrid::applyWidths()
{
    // A column keeps its width across reloads; a new one gets its field's size in
    // digit widths, and at least the width its title takes in the title font and
    // the width of the texts first loaded (capitals are wider than digits).
    const int charWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < m_model.columnCount(); ++i) {
        const auto kept = m_sections.constFind(m_model.column(i).fieldName.toUpper());
        if (kept != m_sections.constEnd()) {
            setColumnWidth(i, kept->width);
            setColumnHidden(i, kept->hidden);
            continue;
        }
        const Field *f = m_model.fieldAt(i);
        // Text fields get their size capped at 40 characters, and other types get 12. Example:
        // with a digit 7 pixels wide, an integer column gets 12 * 7 + 8 = 92 pixels unless its
        // title or first texts need more.
        const int chars = f && isText(f->dataType()) ? std::min(f->size(), 40) : 12;
        // The title's width counts only when titles are shown.
        const int title = (m_options & Titles) ? horizontalHeader()->sectionSizeHint(i) : 0;
        setColumnWidth(i, std::max({chars * charWidth + 8, title, sizeHintForColumn(i)}));
    }
}

void DBGrid::setOptions(Options options)
{
    m_options = options;
    horizontalHeader()->setVisible(options & Titles);
    verticalHeader()->setVisible(options & Indicator);
    verticalHeader()->setFixedWidth(IndicatorWidth);
    // A single switch draws both row and column lines, so either option shows both.
    setShowGrid(options & (ColLines | RowLines));
    setSelectionBehavior(options & RowSelect ? SelectRows : SelectItems);
    setSelectionMode(options & MultiSelect ? ExtendedSelection : SingleSelection);
    m_model.setEditable(options & Editing);
    setEditTriggers(options & Editing ? (DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers);
}

QList<Bookmark> DBGrid::selectedRows() const
{
    QList<Bookmark> rows;
    DataSet *ds = dataSet();
    if (!ds)
        return rows;
    QList<int> lines;
    // selectedIndexes yields one index per cell, so rows are taken once each and sorted into line
    // order.
    for (const QModelIndex &i : selectionModel()->selectedIndexes()) {
        if (!lines.contains(i.row()))
            lines << i.row();
    }
    std::sort(lines.begin(), lines.end());
    for (int line : std::as_const(lines))
        rows << ds->bookmarkAt(line);
    // With no selection, the current row stands in; the list is empty only when the dataset is
    // inactive or empty.
    if (rows.isEmpty() && ds->isActive() && !ds->isEmpty())
        rows << ds->bookmark();
    return rows;
}

int DBGrid::clientWidth() const
{
    // The indicator column counts as part of the client width when it is shown.
    return viewport()->width() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
}

DBGrid::Cell DBGrid::mouseCoord(int x, int y) const
{
    const QPoint origin = viewport()->mapTo(this, QPoint(0, 0));
    const int indicator = verticalHeader()->isVisible() ? 1 : 0;
    const int titles = horizontalHeader()->isVisible() ? 1 : 0;
    Cell cell;
    // The indicator column counts as column 0 and the titles as row 0 when shown, and rows count
    // from the top visible row. Example: with both shown, the pointer over the second visible row
    // of the first data column gives row 2, column 1.
    if (x >= 0 && x < origin.x() && indicator)
        cell.column = 0;
    else if (x >= origin.x()) {
        const int c = columnAt(x - origin.x());
        cell.column = c < 0 ? -1 : c + indicator;
    }
    if (y >= 0 && y < origin.y() && titles)
        cell.row = 0;
    else if (y >= origin.y()) {
        const int r = rowAt(y - origin.y());
        cell.row = r < 0 ? -1 : r - rowAt(0) + titles;
    }
    return cell;
}

int DBGrid::rowAtLine(int line) const
{
    const int top = std::max(0, rowAt(0));
    const int row = top + line;
    return row < m_model.rowCount() ? row : -1;
}

void DBGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Viewport coordinates are mapped to the grid's own, the same ones mouseCoord takes.
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    emit mouseMoved(event->modifiers(), p.x(), p.y());
    QTableView::mouseMoveEvent(event);
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // The filter is installed only on the headers' viewports, so the watched object is always
        // a widget.
        auto *header = static_cast<QWidget *>(watched);
        const QPoint p = header->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
        emit mouseMoved(static_cast<QMouseEvent *>(event)->modifiers(), p.x(), p.y());
    }
    // The event is passed on, not consumed.
    return QTableView::eventFilter(watched, event);
}

void setApplicationHintPause(int milliseconds)
{
    // The pause is kept as a dynamic property of the application object.
    qApp->setProperty("hintPause", milliseconds);
}

int applicationHintPause()
{
    const QVariant v = qApp->property("hintPause");
    // 500 milliseconds applies until setApplicationHintPause is called.
    return v.isValid() ? v.toInt() : 500;
}

} // namespace quorin::data
