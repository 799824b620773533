/*
 * A RowSet either views a range of a dataset's rows, reading each value from the dataset on
 * request, or holds appended rows itself; value() picks by whether a source is set. Columns and
 * the name-to-index map are built once in the constructor, and detached() copies a view into held
 * rows.
 */
#include "platform/report/RowSet.h"

#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"

namespace quorin::report {

RowSet::RowSet(const std::vector<Column> &columns) : m_columns(columns)
{
    // QHash::insert replaces, so with duplicate column names fieldIndex returns the last column of
    // that name.
    for (int i = 0; i < int(columns.size()); ++i)
        m_index.insert(columns[size_t(i)].name.toUpper(), i);
}

namespace {
QVariant reportValue(const QVariant &value, data::FieldType type)
{
    if (value.metaType() == QMetaType::fromType<data::Decimal>())
        return value.value<data::Decimal>().toString();
    // Blank-padded CHAR columns would push right-aligned texts off their place.
    if (type == data::FieldType::FixedChar && value.isValid())
        return value.toString().trimmed();
    return value;
}
} // namespace

RowSet RowSet::read(const data::DataSet &dataSet, int fromRow, int toRow)
{
    std::vector<Column> columns;
    for (int f = 0; f < dataSet.fieldCount(); ++f) {
        const data::Field *field = dataSet.field(f);
        columns.push_back({field->fieldName(), field->dataType(), field->displayFormat()});
    }
    RowSet rows(columns);
    rows.m_source = &dataSet;
    rows.m_first = fromRow;
    // A reversed range gives an empty set rather than a negative count; for example read(ds, 5, 3)
    // has size 0.
    rows.m_count = std::max(toRow - fromRow, 0);
    return rows;
}

QVariant RowSet::value(int row, int field) const
{
    if (!m_source)
        return m_rows[size_t(row)][size_t(field)];
    return reportValue(m_source->valueAt(m_first + row, field), m_columns[size_t(field)].type);
}

RowSet RowSet::readAll(const data::DataSet &dataSet)
{
    // An inactive dataset yields its columns with no rows.
    return read(dataSet, 0, dataSet.isActive() ? dataSet.recordCount() : 0);
}

RowSet RowSet::readRow(const data::DataSet &dataSet, int row)
{
    return row < 0 || !dataSet.isActive() ? read(dataSet, 0, 0) : read(dataSet, row, row + 1);
}

RowSet RowSet::detached() const
{
    RowSet copy(m_columns);
    copy.m_rows.reserve(size_t(size()));
    for (int r = 0; r < size(); ++r) {
        std::vector<QVariant> row;
        row.reserve(m_columns.size());
        for (int f = 0; f < int(m_columns.size()); ++f)
            row.push_back(value(r, f));
        copy.m_rows.push_back(std::move(row));
    }
    return copy;
}

int RowSet::fieldIndex(const QString &field) const
{
    return m_index.value(field.toUpper(), -1);
}

} // namespace quorin::report
