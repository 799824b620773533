#pragma once

#include "platform/access/RowKey.h"
#include "platform/core/AbortError.h"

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

// A value of a user the store refuses, naming the field that holds it: the window that
// took it puts the clerk back there.
class RefusedValue : public UserError
{
public:
    enum Field { Login, Profile, Password };
    RefusedValue(Field field, const QString &text) : UserError(text), m_field(field) {}
    Field field() const { return m_field; }

private:
    Field m_field;
};

// Users and profiles in UCTabUsers. Writes that touch several rows or tables run in
// one transaction.
class UserStore
{
public:
    // signer: the installation's row signer; protectedLogin: the administrator, who
    // cannot be removed.
    UserStore(QSqlDatabase db, RowSigner signer, QString protectedLogin = QString());

    static constexpr int MaxLoginLength = 30;

    // The user whose login, password and row key match. A refusal takes as long as a
    // success, for an unknown login too.
    std::optional<Account> authenticate(const QString &login, const QString &password) const;

    std::optional<Account> findUser(const QString &login) const;
    bool isEmpty() const;
    // Whether the table holds an account or ever did (an id was handed out): false
    // only for a new installation.
    bool everHeldAccounts() const;
    // Whether some row carries the key this store's signer gives it: false when every
    // row was signed with another installation's key.
    bool anyRowSigned() const;
    // Whether id names a profile row whose key matches.
    bool isProfile(int id) const;
    QList<Account> users() const;
    QList<Account> profiles() const;

    int addUser(const Account &user, const QString &password);
    void updateUser(const Account &user); // name, login, e-mail, profile
    void setPassword(int id, const QString &password);
    void removeUser(int id); // with its rights

    int addProfile(const QString &name);
    void renameProfile(int id, const QString &name);
    void removeProfile(int id); // with its rights; refused while a user belongs to it

    // Signs every row again with this store's signer: how an installation whose rows
    // were signed otherwise takes its own key.
    void signAll();

private:
    QList<Account> accounts(const QString &typeRec) const;
    void checkUser(const Account &user) const;
    bool keyMatches(const QSqlQuery &row, int firstColumn) const;
    void writeKey(int id) const;
    void removeAccount(int id) const;
    int nextId() const;

    QSqlDatabase m_db;
    RowSigner m_signer;
    QString m_protectedLogin;
};

} // namespace quorin::access
