/*
 * Reads and writes the UCTabRights rows of one application module. Each row names an account id,
 * the module, a menu item and a key that RowSigner computes over those three. granted returns only
 * items whose key matches, so a row added or altered without the key counts for nothing. grant
 * adds missing items, replace rewrites the items within a given scope, and signAll recomputes
 * every key of the module, each inside inTransaction.
 */
#include "platform/access/RightsStore.h"

#include "platform/access/AccessSql.h"
#include "platform/access/RowKey.h"

#include <QVariant>

namespace quorin::access {

RightsStore::RightsStore(QSqlDatabase db, RowSigner signer, QString applicationId)
    : m_db(std::move(db)), m_signer(std::move(signer)), m_applicationId(std::move(applicationId))
{
}

QSet<QString> RightsStore::granted(int id) const
{
    QSqlQuery rows = runSql(m_db,
                            QStringLiteral("SELECT UCCompName, UCKey FROM UCTabRights "
                                           "WHERE UCIdUser = :ID AND UCModule = :MODULE"),
                            {{QStringLiteral("ID"), id}, {QStringLiteral("MODULE"), m_applicationId}});
    QSet<QString> items;
    while (rows.next()) {
        const QString item = rows.value(0).toString();
        // A row whose key differs from what the signer computes now is ignored, not reported.
        if (rows.value(1).toString() == m_signer.rightKey(id, m_applicationId, item))
            items.insert(item);
    }
    return items;
}

bool RightsStore::hasAny(int id) const
{
    // Counts any row, signed or not, unlike granted.
    return runSql(m_db,
                  QStringLiteral("SELECT FIRST 1 1 FROM UCTabRights "
                                 "WHERE UCIdUser = :ID AND UCModule = :MODULE"),
                  {{QStringLiteral("ID"), id}, {QStringLiteral("MODULE"), m_applicationId}})
        .next();
}

void RightsStore::grant(int id, const QStringList &items)
{
    QSet<QString> held = granted(id);
    inTransaction(m_db, [&] {
        for (const QString &item : items) {
            if (!held.contains(item))
                insert(id, item);
            // held also takes each new item, so a name given twice in items is inserted once.
            held.insert(item);
        }
    });
}

void RightsStore::replace(int id, const QSet<QString> &items, const QStringList &scope)
{
    inTransaction(m_db, [&] {
        // Every row for each scope name is deleted, signed or not, before inserting, so each
        // granted item ends with a single, freshly signed row; names outside the scope are
        // untouched.
        for (const QString &item : scope)
            runSql(m_db,
                   QStringLiteral("DELETE FROM UCTabRights WHERE UCIdUser = :ID "
                                  "AND UCModule = :MODULE AND UCCompName = :ITEM"),
                   {{QStringLiteral("ID"), id},
                    {QStringLiteral("MODULE"), m_applicationId},
                    {QStringLiteral("ITEM"), item}});
        // Going through scope rather than items means a granted name outside the scope is never
        // inserted.
        for (const QString &item : scope)
            if (items.contains(item))
                insert(id, item);
    });
}

void RightsStore::insert(int id, const QString &item) const
{
    runSql(m_db,
           QStringLiteral("INSERT INTO UCTabRights (UCIdUser, UCModule, UCCompName, UCKey) "
                          "VALUES (:ID, :MODULE, :ITEM, :KEY)"),
           {{QStringLiteral("ID"), id},
            {QStringLiteral("MODULE"), m_applicationId},
            {QStringLiteral("ITEM"), item},
            {QStringLiteral("KEY"), m_signer.rightKey(id, m_applicationId, item)}});
}

void RightsStore::signAll()
{
    inTransaction(m_db, [&] {
        // DISTINCT means that duplicate rows for one id and item are covered by a single UPDATE.
        QSqlQuery rows = runSql(m_db,
                                QStringLiteral("SELECT DISTINCT UCIdUser, UCCompName FROM UCTabRights "
                                               "WHERE UCModule = :MODULE"),
                                {{QStringLiteral("MODULE"), m_applicationId}});
        QList<QPair<int, QString>> held;
        // The rows are read in full before any update, so no update runs while the select is still
        // being read.
        while (rows.next())
            held.append({rows.value(0).toInt(), rows.value(1).toString()});
        for (const auto &[id, item] : std::as_const(held))
            runSql(m_db,
                   QStringLiteral("UPDATE UCTabRights SET UCKey = :KEY WHERE UCIdUser = :ID "
                                  "AND UCModule = :MODULE AND UCCompName = :ITEM"),
                   {{QStringLiteral("KEY"), m_signer.rightKey(id, m_applicationId, item)},
                    {QStringLiteral("ID"), id},
                    {QStringLiteral("MODULE"), m_applicationId},
                    {QStringLiteral("ITEM"), item}});
    });
}

} // namespace quorin::access
