#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace quorin::access {

// A row of the users table: a user (with login and password) or a profile.
struct Account {
    int id = 0;
    QString name;
    QString login;
    QString email;
    int profile = 0; // a user's profile number; 0: none
};

// Users and profiles in UCTabUsers. Writes that touch several rows or tables run in
// one transaction.
class UserStore
{
public:
    // protectedLogin: the administrator, who cannot be removed.
    UserStore(QSqlDatabase db, QString protectedLogin = QString());

    static constexpr int MaxLoginLength = 30;

    // The user whose login, password and row key match. A refusal takes as long as a
    // success, for an unknown login too.
    std::optional<Account> authenticate(const QString &login, const QString &password) const;

    std::optional<Account> findUser(const QString &login) const;
    QList<Account> users() const;
    QList<Account> profiles() const;

    int addUser(const Account &user, const QString &password);
    void updateUser(const Account &user); // name, login, e-mail, profile
    void setPassword(int id, const QString &password);
    void removeUser(int id); // with its rights

    int addProfile(const QString &name);
    void renameProfile(int id, const QString &name);
    void removeProfile(int id); // with its rights; refused while a user belongs to it

private:
    QList<Account> accounts(const QString &typeRec) const;
    void checkUser(const Account &user) const;
    void writeKey(int id) const;
    void removeAccount(int id) const;
    int nextId() const;

    QSqlDatabase m_db;
    QString m_protectedLogin;
};

} // namespace quorin::access
