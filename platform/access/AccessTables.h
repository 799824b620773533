#pragma once

#include <QSqlDatabase>

namespace quorin::access {

// The tables of users, profiles and rights, created in the shared database when missing.
class AccessTables
{
public:
    explicit AccessTables(QSqlDatabase db) : m_db(std::move(db)) {}

    void createRightsTablesWhenMissing(); // UCTabRights, then UCTabRightsEX
    // UCTabUsers, and the generator of its ids (UC_IDUSER), which starts above every id
    // any of the three tables holds so that no id is ever handed out twice.
    void createUsersTableWhenMissing();

    bool exists(const QString &table) const;

private:
    void createWhenMissing(const QString &table, const QString &columns);
    void createIdGeneratorWhenMissing();
    QSqlDatabase m_db;
};

} // namespace quorin::access
