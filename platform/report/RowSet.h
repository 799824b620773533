#pragma once

#include "platform/report/ReportDataset.h"

#include <QHash>
#include <QVariant>
#include <vector>

namespace quorin::report {

// The rows a report prints, read from a data connection's dataset once, so that
// groups, totals and page counts can look ahead.
class RowSet
{
public:
    RowSet() = default;
    RowSet(const QStringList &fields, const std::vector<FieldType> &types);

    // Every row from the first to the end; leaves the dataset at its end.
    static RowSet readAll(ReportDataset &dataset);
    // The current row only (none when the dataset is empty or at its end).
    static RowSet readCurrent(ReportDataset &dataset);

    int fieldIndex(const QString &field) const; // letter case ignored; -1 when absent
    FieldType fieldType(int index) const { return m_types[size_t(index)]; }
    const QStringList &fields() const { return m_fields; }

    void append(std::vector<QVariant> row) { m_rows.push_back(std::move(row)); }
    int size() const { return int(m_rows.size()); }
    const QVariant &value(int row, int field) const { return m_rows[size_t(row)][size_t(field)]; }

private:
    QStringList m_fields;
    std::vector<FieldType> m_types;
    QHash<QString, int> m_index; // upper-case name
    std::vector<std::vector<QVariant>> m_rows;
};

} // namespace quorin::report
