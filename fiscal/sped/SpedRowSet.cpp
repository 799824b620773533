/*
 * Keeps query rows as value lists in query order, behind one shared column table that maps
 * upper-cased names to positions, so name lookups ignore case. The sets made by groupedBy,
 * firstPer and filtered copy rows but share that table. addColumn replaces the table with a copy,
 * so sets that shared the old one keep it. A Row holds only a pointer to its set and an index, so
 * it must not be used after the set is gone.
 */
#include "fiscal/sped/SpedRowSet.h"

#include "platform/core/AbortError.h"

#include "platform/data/SqlQuery.h"

#include <QSet>

namespace quorin::sped {

QVariant RowSet::Row::operator[](const QString &column) const
{
    return m_set->value(m_index, m_set->columnIndex(column));
}

QString RowSet::Row::key(const QStringList &columns) const
{
    QStringList texts;
    texts.reserve(columns.size());
    for (const QString &column : columns)
        texts << (*this)[column].toString();
    // The unit separator keeps apart keys that plain joining would merge: ("A","BC") and
    // ("AB","C") give different keys.
    return texts.join(QChar(0x1f));
}

RowSet::RowSet()
    : RowSet(QStringList())
{
}

RowSet::RowSet(const QStringList &columns)
{
    auto shared = std::make_shared<Columns>();
    shared->names = columns;
    // With a repeated name the later insert replaces the earlier one, so the name finds its last
    // position.
    for (int i = 0; i < columns.size(); ++i)
        shared->index.insert(columns.at(i).toUpper(), i);
    m_columns = std::move(shared);
}

RowSet RowSet::read(data::SqlQuery &query)
{
    QStringList names;
    for (const data::ResultColumn &column : query.columns())
        names << column.name;
    RowSet set(names);
    while (query.next()) {
        QVariantList values;
        values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            values << query.value(i);
        set.m_rows.append(std::move(values));
    }
    return set;
}

int RowSet::columnIndex(const QString &column) const
{
    const auto found = m_columns->index.constFind(column.toUpper());
    if (found == m_columns->index.constEnd())
        throw UserError(QStringLiteral("Field '%1' not found").arg(column));
    return *found;
}

void RowSet::append(const QVariantList &values)
{
    m_rows.append(values);
}

void RowSet::append(const RowSet &rows)
{
    m_rows.append(rows.m_rows);
}

QHash<QString, RowSet> RowSet::groupedBy(const QStringList &columns) const
{
    QHash<QString, RowSet> parts;
    for (int i = 0; i < size(); ++i) {
        auto part = parts.find(at(i).key(columns));
        if (part == parts.end()) {
            part = parts.insert(at(i).key(columns), RowSet());
            // A new part takes the source's column table, because the default constructor gave it
            // an empty one.
            part->m_columns = m_columns;
        }
        part->m_rows.append(m_rows.at(i));
    }
    return parts;
}

RowSet RowSet::firstPer(const QString &column) const
{
    const int key = columnIndex(column);
    QSet<QString> seen;
    RowSet kept;
    kept.m_columns = m_columns;
    for (const QVariantList &values : m_rows) {
        // Values compare as text, so 1 and "1" count as the same value.
        const QString value = values.at(key).toString();
        if (!seen.contains(value)) {
            seen.insert(value);
            kept.m_rows.append(values);
        }
    }
    return kept;
}

RowSet RowSet::filtered(const std::function<bool(const Row &)> &test) const
{
    RowSet kept;
    kept.m_columns = m_columns;
    for (int i = 0; i < size(); ++i) {
        if (test(at(i)))
            kept.m_rows.append(m_rows.at(i));
    }
    return kept;
}

void RowSet::addColumn(const QString &column, const std::function<QVariant(const Row &)> &compute)
{
    QVariantList computed;
    computed.reserve(size());
    // All values are computed before the column exists, so compute sees only the earlier columns,
    // and asking for the new one throws.
    for (int i = 0; i < size(); ++i)
        computed << compute(at(i));
    // The table is shared and const, so it is copied before the new name goes in.
    auto columns = std::make_shared<Columns>(*m_columns);
    columns->index.insert(column.toUpper(), int(columns->names.size()));
    columns->names << column;
    m_columns = std::move(columns);
    for (int i = 0; i < size(); ++i)
        m_rows[i].append(computed.at(i));
}

} // namespace quorin::sped
