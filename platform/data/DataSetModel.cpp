/*
 * Adapts a DataSet to Qt's table model. Rows are the dataset's records. Columns are a list of
 * Column entries that follow the dataset's visible fields until they are set, customised or moved,
 * after which they stay fixed. refresh binds each column to a field index by name inside a model
 * reset, and data, flags and setData reach cells through fieldAt, so a column whose field is gone
 * shows nothing and cannot be edited. The dataset's signals drive the views: a layout reset
 * rebuilds everything, while row changes, inserts and removals become one-row notifications.
 */
#include "platform/data/DataSetModel.h"

#include "platform/data/Conversion.h"

namespace quorin::data {

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DataSetModel::setDataSet(DataSet *dataSet)
{
    // Drops every connection from the previous dataset to this model, so it can no longer signal
    // into this model.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &DataSet::layoutReset, this, &DataSetModel::reset);
        connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
            // A row beyond the count the views were told about is ignored, since indexes for it
            // would be invalid.
            if (row >= 0 && row < m_rows)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        connect(dataSet, &DataSet::rowInserted, this, [this](int row) {
            beginInsertRows(QModelIndex(), row, row);
            // The count is re-read between begin and end, so the views learn of the one new row
            // only after being warned.
            m_rows = m_dataSet->recordCount();
            endInsertRows();
        });
        connect(dataSet, &DataSet::rowRemoved, this, [this](int row) {
            beginRemoveRows(QModelIndex(), row, row);
            m_rows = m_dataSet->recordCount();
            endRemoveRows();
        });
    }
    // Resets even for a null dataset, so the views drop the old rows and, unless fixed, the old
    // columns.
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    refresh();
    endResetModel();
}

void DataSetModel::refresh()
{
    m_rows = m_dataSet ? m_dataSet->recordCount() : 0;
    // Fixed columns are kept as they are. Otherwise they are rebuilt from the fields visible now.
    if (!m_fixed)
        autoColumns();
    m_fieldIndexes.clear();
    // Keeps m_fieldIndexes parallel to m_columns. A column naming a field the dataset lacks gets
    // -1.
    for (const Column &c : std::as_const(m_columns)) {
        const Field *f = m_dataSet ? m_dataSet->findField(c.fieldName) : nullptr;
        m_fieldIndexes << (f ? f->index() : -1);
    }
}

void DataSetModel::autoColumns()
{
    m_columns.clear();
    if (!m_dataSet)
        return;
    for (const Field *f : m_dataSet->fields()) {
        if (f->isVisible())
            m_columns << Column{f->fieldName(), QString(), QFont(), QColor()};
    }
}

void DataSetModel::setColumns(const QVector<Column> &columns)
{
    // The reset begins before the columns change: the views still see the old ones.
    beginResetModel();
    // An empty list returns to automatic columns, which refresh then rebuilds from the visible
    // fields.
    m_fixed = !columns.isEmpty();
    m_columns = columns;
    refresh();
    endResetModel();
}

void DataSetModel::setColumn(int index, const Column &column)
{
    // Precondition: index lies within 0..columnCount()-1; it is not checked.
    const bool fieldChanged = m_columns[index].fieldName != column.fieldName;
    // Only a new field name needs rebinding and a reset. A change to the title, font or colour
    // only repaints the header.
    if (fieldChanged)
        beginResetModel();
    m_columns[index] = column;
    m_fixed = true; // customised columns no longer follow the fields
    if (fieldChanged) {
        refresh();
        endResetModel();
    } else {
        emit headerDataChanged(Qt::Horizontal, index, index);
    }
}

void DataSetModel::moveColumn(int from, int to)
{
    if (from == to)
        return;
    m_fixed = true;
    // Qt wants the position before which the column lands in the old order, while QVector::move
    // wants its final position. Moving 1 to 3 tells Qt 4; moving 3 to 1 tells Qt 1. Moving both
    // vectors keeps the bindings without a refresh.
    beginMoveColumns(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_columns.move(from, to);
    m_fieldIndexes.move(from, to);
    endMoveColumns();
}

Field *DataSetModel::fieldAt(int column) const
{
    // value() gives -1 for a column out of range. The field count is checked again because the
    // fields may have changed since binding.
    const int f = m_fieldIndexes.value(column, -1);
    return m_dataSet && f >= 0 && f < m_dataSet->fieldCount() ? m_dataSet->field(f) : nullptr;
}

void DataSetModel::setCellStyle(std::function<CellStyle(const DataSet &, int, const Field *)> rule)
{
    m_cellStyle = std::move(rule);
    // Any cell may change under a new rule. With no rows, index(-1, ...) would be invalid, so
    // nothing is emitted.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const Field *f = fieldAt(index.column());
    // A null field also covers a missing dataset. The row is checked against the live record count
    // because m_rows may lag behind it.
    if (!f || index.row() >= m_dataSet->recordCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return Field::displayText(m_dataSet->valueAt(index.row(), f->index()), *f);
    case Qt::EditRole:
        return convert::toText(m_dataSet->valueAt(index.row(), f->index()));
    case Qt::TextAlignmentRole:
        // Numeric fields are right-aligned and every other type left-aligned; all are vertically
        // centred.
        return QVariant(int((isNumeric(f->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!m_cellStyle)
            return QVariant();
        // The rule runs once per role query, so one cell calls it separately for its foreground,
        // background and font.
        const CellStyle style = m_cellStyle(*m_dataSet, index.row(), f);
        const QColor &c = role == Qt::ForegroundRole ? style.foreground : style.background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_cellStyle || !m_cellStyle(*m_dataSet, index.row(), f).bold)
            return QVariant();
        // Only the weight is set: the view's family and size stay.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The record indicator column is too narrow for row numbers: it shows none.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QVariant();
    // Rows, and sections with no column, fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        // Header text is the explicit title, else the bound field's label, else the raw field name
        // when the field is missing.
        if (!c.title.isEmpty())
            return c.title;
        if (const Field *f = fieldAt(section))
            return f->displayLabel();
        return c.fieldName;
    case Qt::FontRole:
        return c.titleFont;
    case Qt::ForegroundRole:
        return c.titleColor.isValid() ? QVariant(c.titleColor) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const Field *f = fieldAt(index.column());
    // Calculated fields are never editable, even when the model is.
    if (m_editable && f && f->kind() != FieldKind::Calculated)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *f = fieldAt(index.column());
    if (role != Qt::EditRole || !f || !m_editable)
        return false;
    // setRecNo counts from 1, so row 0 is record 1. Moving the current record makes the edit apply
    // to this row.
    if (m_dataSet->currentRow() != index.row())
        m_dataSet->setRecNo(index.row() + 1);
    m_dataSet->edit();
    f->setValue(value);
    return true;
}

} // namespace quorin::data
