/*
 * Reads and writes one row of the table a KeyedTable describes. The select built from it has one
 * named parameter per key column. search fills those parameters, opens the data set and remembers
 * the key. save edits or appends that row, applies the change and reads the row back. searched,
 * exists and value all depend on what the last search or forget left.
 */
#include "commercial/operations/KeyedRow.h"

#include "platform/core/AbortError.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/UpdateResolver.h"

namespace quorin::commercial {

using quorin::data::SimpleDataSet;

namespace {

// Example: table T, key {COD_EMP, COD_CLIENTE}, columns {A, B} and condition "X IS NULL" give
// "SELECT A, B FROM T WHERE COD_EMP = :COD_EMP AND COD_CLIENTE = :COD_CLIENTE AND X IS NULL".
QString selectFor(const KeyedTable &table)
{
    QStringList where;
    for (const QString &column : table.key)
        where << QStringLiteral("%1 = :%1").arg(column);
    if (!table.condition.isEmpty())
        where << table.condition;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(table.columns.join(QStringLiteral(", ")), table.table, where.join(QStringLiteral(" AND ")));
}

} // namespace

KeyedRow::KeyedRow(QSqlDatabase database, KeyedTable table)
    : m_table(std::move(table)),
      m_rows(std::make_unique<SimpleDataSet>([database] { return database; }, selectFor(m_table)))
{
}

KeyedRow::~KeyedRow() = default;

bool KeyedRow::search(const QVariantList &key)
{
    Q_ASSERT(key.size() == m_table.key.size());
    // The key is cleared first and stored only after open returns, so a failed open leaves nothing
    // searched.
    m_key.clear();
    m_rows->close();
    for (int i = 0; i < key.size(); ++i)
        m_rows->paramByName(m_table.key.at(i)).setValue(key.at(i));
    m_rows->open();
    m_key = key;
    return exists();
}

void KeyedRow::forget()
{
    m_key.clear();
    m_rows->close();
}

bool KeyedRow::exists() const
{
    return m_rows->isActive() && !m_rows->isEmpty();
}

QVariant KeyedRow::value(const QString &column) const
{
    return exists() ? m_rows->fieldByName(column)->value() : QVariant();
}

QString KeyedRow::decimalText(const QString &column) const
{
    if (!exists() || m_rows->fieldByName(column)->isNull())
        return {};
    return m_rows->fieldByName(column)->asDecimal().toString();
}

int KeyedRow::textLength(const QString &column) const
{
    return m_rows->isActive() ? m_rows->fieldByName(column)->size() : 0;
}

void KeyedRow::save(const QVariantMap &values)
{
    if (!searched())
        throw UserError(QStringLiteral("Nothing was searched to be saved"));
    const bool update = exists();
    if (!update && !m_table.insertsWhenMissing)
        throw UserError(quorin::data::recordChangedText());
    try {
        if (update) {
            m_rows->edit();
        } else {
            m_rows->append();
            for (int i = 0; i < m_table.key.size(); ++i)
                m_rows->fieldByName(m_table.key.at(i))->setValue(m_key.at(i));
        }
        for (auto it = values.begin(); it != values.end(); ++it)
            m_rows->fieldByName(it.key())->setValue(it.value());
        m_rows->post();
    } catch (...) {
        m_rows->cancel();
        throw;
    }
    const auto result = m_rows->applyUpdates();
    if (!result.ok()) {
        // A refused write drops the pending changes, so the next save does not send them again.
        m_rows->cancelUpdates();
        throw UserError(result.errorText());
    }
    // Reading the row again makes value and decimalText show what the database now holds.
    search(m_key);
}

} // namespace quorin::commercial
