#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace quorin::data {
class SqlQuery;
}

namespace quorin::sped {

// The rows a register query returned, held in memory and read by column name, in the
// order the query gave them.
class RowSet
{
public:
    class Row
    {
    public:
        Row(const RowSet &set, int index) : m_set(&set), m_index(index) {}
        // Throws UserError naming the column when the set has no such column.
        QVariant operator[](const QString &column) const;
        int index() const { return m_index; } // 0 for the first row
        // The texts of the columns, joined: equal for rows that agree on every one.
        QString key(const QStringList &columns) const;

    private:
        const RowSet *m_set;
        int m_index;
    };

    class Iterator
    {
    public:
        Iterator(const RowSet &set, int index) : m_set(&set), m_index(index) {}
        Row operator*() const { return Row(*m_set, m_index); }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return m_index != other.m_index; }

    private:
        const RowSet *m_set;
        int m_index;
    };

    RowSet();
    explicit RowSet(const QStringList &columns);

    // Reads every row the executed query has left, NUMERIC values as exact decimals.
    static RowSet read(data::SqlQuery &query);

    const QStringList &columns() const { return m_columns->names; }
    int columnIndex(const QString &column) const; // throws UserError when missing
    void append(const QVariantList &values);
    void append(const RowSet &rows); // rows with the same columns

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    Row at(int index) const { return Row(*this, index); }
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

    // The rows split by their key over the columns, each part in the set's order.
    QHash<QString, RowSet> groupedBy(const QStringList &columns) const;
    // The first row of each value of a column, in the set's order.
    RowSet firstPer(const QString &column) const;
    // The rows for which the test holds, in the set's order.
    RowSet filtered(const std::function<bool(const Row &)> &test) const;
    // A column worked out from each row's other columns.
    void addColumn(const QString &column, const std::function<QVariant(const Row &)> &compute);

private:
    struct Columns {
        QStringList names;
        QHash<QString, int> index;
    };
    std::shared_ptr<const Columns> m_columns;
    QList<QVariantList> m_rows;
};

} // namespace quorin::sped
