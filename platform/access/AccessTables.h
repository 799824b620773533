#pragma once

#include <QSqlDatabase>

namespace quorin::access {

// The tables of users, profiles and rights, created in the shared database when missing.
class AccessTables
{
public:
    explicit AccessTables(QSqlDatabase db) : m_db(std::move(db)) {}

    void createRightsTablesWhenMissing(); // UCTabRights, then UCTabRightsEX
    void createUsersTableWhenMissing();   // UCTabUsers

    bool exists(const QString &table) const;

private:
    void createWhenMissing(const QString &table, const QString &columns);
    QSqlDatabase m_db;
};

} // namespace quorin::access
