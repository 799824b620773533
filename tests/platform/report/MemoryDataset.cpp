/*
 * Keeps a dataset in memory for tests. open runs the beforeOpen hook, counts the open, copies the
 * test's rows into m_rows, then rebuilds the filter. m_visible holds pointers into m_rows, so
 * m_rows must not change unless applyFilter runs after it, as it does in open. The cursor
 * m_current indexes m_visible. Field names are matched without regard to case, and an unknown name
 * throws logic_error.
 */
#include "MemoryDataset.h"

#include <stdexcept>

using quorin::report::FieldType;
using quorin::report::FilterSettings;

void MemoryDataset::open()
{
    if (beforeOpen)
        beforeOpen();
    ++opens;
    m_rows = m_source;
    m_active = true;
    applyFilter();
}

void MemoryDataset::close()
{
    m_active = false;
    m_rows.clear();
    m_visible.clear();
    m_current = 0;
}

void MemoryDataset::next()
{
    if (!eof())
        ++m_current;
}

int MemoryDataset::recordNumber() const
{
    // The number is 1-based and clamped to the last visible row. With 3 rows and the cursor at eof
    // (3) it reports 3; with no visible rows it reports 0.
    return m_visible.empty() ? 0 : std::min(m_current, int(m_visible.size()) - 1) + 1;
}

void MemoryDataset::moveToRecord(int recordNumber)
{
    m_current = std::max(recordNumber - 1, 0);
}

QStringList MemoryDataset::fieldNames() const
{
    QStringList names;
    for (const Column &c : m_columns)
        names << c.name;
    return names;
}

FieldType MemoryDataset::fieldType(const QString &field) const
{
    return m_columns[column(field)].type;
}

QVariant MemoryDataset::value(const QString &field) const
{
    if (!m_active || eof())
        throw std::logic_error("no current row");
    return m_visible[size_t(m_current)]->at(column(field));
}

void MemoryDataset::setFilterSettings(const FilterSettings &settings)
{
    m_filter = settings;
    applyFilter();
}

int MemoryDataset::column(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw std::logic_error("no field " + field.toStdString());
}

void MemoryDataset::applyFilter()
{
    m_visible.clear();
    const QStringList condition = m_filter.filter.split(QLatin1Char('='));
    for (const QVariantList &row : m_rows) {
        // The filter applies only when "filtered" is set and the text splits on '=' into exactly
        // two parts, so "A=1=2" shows every row. The value is compared as exact text, and an
        // unknown field name throws.
        if (!m_filter.filtered || condition.size() != 2
            || row.at(column(condition[0])).toString() == condition[1])
            m_visible.push_back(&row);
    }
    m_current = 0;
}
