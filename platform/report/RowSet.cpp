#include "platform/report/RowSet.h"

namespace quorin::report {

RowSet::RowSet(const QStringList &fields, const std::vector<FieldType> &types)
    : m_fields(fields), m_types(types)
{
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toUpper(), i);
}

namespace {
RowSet emptyLike(const ReportDataset &dataset)
{
    const QStringList fields = dataset.fieldNames();
    std::vector<FieldType> types;
    for (const QString &field : fields)
        types.push_back(dataset.fieldType(field));
    return RowSet(fields, types);
}

std::vector<QVariant> currentRow(const ReportDataset &dataset, const QStringList &fields)
{
    std::vector<QVariant> row;
    row.reserve(size_t(fields.size()));
    for (const QString &field : fields)
        row.push_back(dataset.value(field));
    return row;
}
} // namespace

RowSet RowSet::readAll(ReportDataset &dataset)
{
    RowSet rows = emptyLike(dataset);
    for (dataset.first(); !dataset.eof(); dataset.next())
        rows.append(currentRow(dataset, rows.m_fields));
    return rows;
}

RowSet RowSet::readCurrent(ReportDataset &dataset)
{
    RowSet rows = emptyLike(dataset);
    if (dataset.isActive() && !dataset.eof())
        rows.append(currentRow(dataset, rows.m_fields));
    return rows;
}

int RowSet::fieldIndex(const QString &field) const
{
    return m_index.value(field.toUpper(), -1);
}

} // namespace quorin::report
