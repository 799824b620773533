#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace quorin::data {
class SimpleDataSet;
}

namespace quorin::commercial {

// Which table a keyed row lives in: the key columns (searched with the typed values),
// the columns read and written, and a condition a row must also meet to be found.
struct KeyedTable {
    QString table;
    QStringList key;
    QStringList columns;
    QString condition;        // written by the program, never typed ("DATA_PAGAMENTO IS NULL")
    bool insertsWhenMissing = true;
};

// One row of a table, found by the key of the last search and written back under that
// same key: changing the code fields afterwards cannot move it to another key. An
// update finds the row by every column as it was read, so a row changed by someone
// else in between is not overwritten; every write runs in one transaction and a
// refused or missed write throws UserError with the database's message.
class KeyedRow
{
public:
    KeyedRow(QSqlDatabase database, KeyedTable table);
    ~KeyedRow();

    // Reads the row of the key (values in the order of KeyedTable::key); true when it exists.
    bool search(const QVariantList &key);
    // Back to nothing searched.
    void forget();
    bool searched() const { return !m_key.isEmpty(); }
    bool exists() const;
    QVariantList key() const { return m_key; }
    // The column as read (or as last saved); null for a row not there yet.
    QVariant value(const QString &column) const;
    // A decimal column as text of its scale ("1234.50"); empty when null.
    QString decimalText(const QString &column) const;
    // The characters a text column holds; 0 before a search or for other columns.
    int textLength(const QString &column) const;

    // Writes the values (converted to the columns' types; a value that does not convert
    // throws the conversion error and writes nothing): the row found, or a new one under
    // the searched key. The row is then read again.
    void save(const QVariantMap &values);

private:
    const KeyedTable m_table;
    std::unique_ptr<quorin::data::SimpleDataSet> m_rows;
    QVariantList m_key;
};

} // namespace quorin::commercial
