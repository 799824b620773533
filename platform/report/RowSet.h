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

// The rows a report prints, so that groups, totals and page counts can look ahead.
// Rows read from a data connection's dataset stay in the dataset (which stays open
// and unchanged while the report is laid out) and are not copied; rows appended
// are held here. Exact decimals read as their plain text ("1234.50").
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
    // The rows [fromRow, toRow) among the rows shown.
    static RowSet read(const data::DataSet &dataSet, int fromRow, int toRow);

    int fieldIndex(const QString &field) const; // letter case ignored; -1 when absent
    const Column &column(int index) const { return m_columns[size_t(index)]; }
    int columnCount() const { return int(m_columns.size()); }

    void append(std::vector<QVariant> row) { m_rows.push_back(std::move(row)); }
    int size() const { return m_source ? m_count : int(m_rows.size()); }
    QVariant value(int row, int field) const;
    // The same rows held here, for use after their dataset has closed or changed.
    RowSet detached() const;

private:
    std::vector<Column> m_columns;
    QHash<QString, int> m_index; // upper-case name
    std::vector<std::vector<QVariant>> m_rows;
    const data::DataSet *m_source = nullptr; // rows [m_first, m_first + m_count) of it
    int m_first = 0;
    int m_count = 0;
};

} // namespace quorin::report
