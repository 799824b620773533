#pragma once

#include "platform/data/FieldType.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace quorin::data {
class DataSet;
}

namespace quorin::report {

// The rows a report prints, read from a data connection's dataset once, so that
// groups, totals and page counts can look ahead. Exact decimals are kept as their
// plain text ("1234.50").
class RowSet
{
public:
    struct Column {
        QString name;
        data::FieldType type = data::FieldType::String;
        QString displayFormat; // the dataset field's, used when a layout gives none
    };

    RowSet() = default;
    explicit RowSet(const std::vector<Column> &columns);

    // Every row the dataset shows (its filter and order), without moving its cursor.
    static RowSet readAll(const data::DataSet &dataSet);
    // One row by its position among the rows shown (none for -1).
    static RowSet readRow(const data::DataSet &dataSet, int row);

    int fieldIndex(const QString &field) const; // letter case ignored; -1 when absent
    const Column &column(int index) const { return m_columns[size_t(index)]; }
    int columnCount() const { return int(m_columns.size()); }

    void append(std::vector<QVariant> row) { m_rows.push_back(std::move(row)); }
    int size() const { return int(m_rows.size()); }
    const QVariant &value(int row, int field) const { return m_rows[size_t(row)][size_t(field)]; }

private:
    std::vector<Column> m_columns;
    QHash<QString, int> m_index; // upper-case name
    std::vector<std::vector<QVariant>> m_rows;

    static RowSet read(const data::DataSet &dataSet, int fromRow, int toRow);
};

} // namespace quorin::report
