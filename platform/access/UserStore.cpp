#include "platform/access/UserStore.h"

#include "platform/access/AccessSql.h"
#include "platform/access/PasswordHash.h"
#include "platform/access/RowKey.h"
#include "platform/core/AbortError.h"

#include <QVariant>

namespace quorin::access {

namespace {

const QString kUser = QStringLiteral("U");
const QString kProfile = QStringLiteral("P");
const QString kColumns = QStringLiteral("UCIdUser, UCUserName, UCLogin, UCEmail, UCProfile");

Account accountFrom(const QSqlQuery &row)
{
    return {row.value(0).toInt(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toInt()};
}

void checkProfileName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw UserError(QStringLiteral("Informe o nome do perfil."));
    if (name.trimmed().size() > 30)
        throw UserError(QStringLiteral("O nome do perfil tem no máximo 30 caracteres."));
}

void checkPassword(const QString &password)
{
    if (password.isEmpty())
        throw UserError(QStringLiteral("Informe a senha."));
}

} // namespace

UserStore::UserStore(QSqlDatabase db, QString protectedLogin)
    : m_db(std::move(db)), m_protectedLogin(std::move(protectedLogin))
{
}

std::optional<Account> UserStore::authenticate(const QString &login, const QString &password) const
{
    std::optional<Account> user;
    QString stored;
    QString key;
    if (!login.isEmpty() && login.size() <= MaxLoginLength) {
        QSqlQuery row = runSql(m_db,
                               QStringLiteral("SELECT %1, UCPassword, UCKey FROM UCTabUsers "
                                              "WHERE UCLogin = :LOGIN AND UCTypeRec = 'U' "
                                              "ORDER BY UCIdUser")
                                   .arg(kColumns),
                               {{QStringLiteral("LOGIN"), login}});
        if (row.next()) {
            user = accountFrom(row);
            stored = row.value(5).toString();
            key = row.value(6).toString();
        }
    }
    // The digest is always computed, so an unknown login is refused in the same time.
    const bool passwordMatches = PasswordHash::matches(password, stored);
    if (!user || !passwordMatches || key != userRowKey(user->id, kUser, user->login, stored))
        return std::nullopt;
    return user;
}

std::optional<Account> UserStore::findUser(const QString &login) const
{
    QSqlQuery row = runSql(m_db,
                           QStringLiteral("SELECT %1 FROM UCTabUsers WHERE UCLogin = :LOGIN "
                                          "AND UCTypeRec = 'U' ORDER BY UCIdUser")
                               .arg(kColumns),
                           {{QStringLiteral("LOGIN"), login}});
    if (!row.next())
        return std::nullopt;
    return accountFrom(row);
}

QList<Account> UserStore::users() const
{
    return accounts(kUser);
}

QList<Account> UserStore::profiles() const
{
    return accounts(kProfile);
}

QList<Account> UserStore::accounts(const QString &typeRec) const
{
    QSqlQuery rows = runSql(m_db,
                            QStringLiteral("SELECT %1 FROM UCTabUsers WHERE UCTypeRec = :TYPEREC "
                                           "ORDER BY UCUserName, UCIdUser")
                                .arg(kColumns),
                            {{QStringLiteral("TYPEREC"), typeRec}});
    QList<Account> out;
    while (rows.next())
        out << accountFrom(rows);
    return out;
}

void UserStore::checkUser(const Account &user) const
{
    const QString login = user.login.trimmed();
    if (login.isEmpty())
        throw UserError(QStringLiteral("Informe o login."));
    if (login.size() > MaxLoginLength)
        throw UserError(QStringLiteral("O login tem no máximo %1 caracteres.").arg(MaxLoginLength));
    const bool taken = runSql(m_db,
                              QStringLiteral("SELECT 1 FROM UCTabUsers WHERE UCLogin = :LOGIN "
                                             "AND UCTypeRec = 'U' AND UCIdUser <> :ID"),
                              {{QStringLiteral("LOGIN"), login}, {QStringLiteral("ID"), user.id}})
                           .next();
    if (taken)
        throw UserError(QStringLiteral("Login já cadastrado."));
}

int UserStore::nextId() const
{
    QSqlQuery row = runSql(m_db, QStringLiteral("SELECT COALESCE(MAX(UCIdUser), 0) + 1 FROM UCTabUsers"));
    row.next();
    return row.value(0).toInt();
}

void UserStore::writeKey(int id) const
{
    QSqlQuery row = runSql(m_db,
                           QStringLiteral("SELECT UCTypeRec, UCLogin, UCPassword FROM UCTabUsers "
                                          "WHERE UCIdUser = :ID"),
                           {{QStringLiteral("ID"), id}});
    if (!row.next())
        throw UserError(QStringLiteral("Registro não encontrado."));
    const QString key = userRowKey(id, row.value(0).toString().trimmed(), row.value(1).toString(),
                                   row.value(2).toString());
    runSql(m_db, QStringLiteral("UPDATE UCTabUsers SET UCKey = :KEY WHERE UCIdUser = :ID"),
           {{QStringLiteral("KEY"), key}, {QStringLiteral("ID"), id}});
}

int UserStore::addUser(const Account &user, const QString &password)
{
    checkUser(user);
    checkPassword(password);
    const QString hash = PasswordHash::make(password);
    int id = 0;
    inTransaction(m_db, [&] {
        id = nextId();
        runSql(m_db,
               QStringLiteral("INSERT INTO UCTabUsers (UCIdUser, UCUserName, UCLogin, UCPassword, "
                              "UCEmail, UCPrivileged, UCTypeRec, UCProfile, UCKey) VALUES (:ID, "
                              ":NAME, :LOGIN, :PASSWORD, :EMAIL, 0, 'U', :PROFILE, :KEY)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("NAME"), user.name.trimmed()},
                {QStringLiteral("LOGIN"), user.login.trimmed()},
                {QStringLiteral("PASSWORD"), hash},
                {QStringLiteral("EMAIL"), user.email.trimmed()},
                {QStringLiteral("PROFILE"), user.profile},
                {QStringLiteral("KEY"), userRowKey(id, kUser, user.login.trimmed(), hash)}});
    });
    return id;
}

void UserStore::updateUser(const Account &user)
{
    checkUser(user);
    inTransaction(m_db, [&] {
        runSql(m_db,
               QStringLiteral("UPDATE UCTabUsers SET UCUserName = :NAME, UCLogin = :LOGIN, "
                              "UCEmail = :EMAIL, UCProfile = :PROFILE "
                              "WHERE UCIdUser = :ID AND UCTypeRec = 'U'"),
               {{QStringLiteral("ID"), user.id},
                {QStringLiteral("NAME"), user.name.trimmed()},
                {QStringLiteral("LOGIN"), user.login.trimmed()},
                {QStringLiteral("EMAIL"), user.email.trimmed()},
                {QStringLiteral("PROFILE"), user.profile}});
        writeKey(user.id);
    });
}

void UserStore::setPassword(int id, const QString &password)
{
    checkPassword(password);
    const QString hash = PasswordHash::make(password);
    inTransaction(m_db, [&] {
        runSql(m_db,
               QStringLiteral("UPDATE UCTabUsers SET UCPassword = :PASSWORD "
                              "WHERE UCIdUser = :ID AND UCTypeRec = 'U'"),
               {{QStringLiteral("PASSWORD"), hash}, {QStringLiteral("ID"), id}});
        writeKey(id);
    });
}

void UserStore::removeUser(int id)
{
    QSqlQuery row = runSql(m_db, QStringLiteral("SELECT UCLogin FROM UCTabUsers WHERE UCIdUser = :ID"),
                           {{QStringLiteral("ID"), id}});
    if (row.next() && !m_protectedLogin.isEmpty() && row.value(0).toString() == m_protectedLogin)
        throw UserError(QStringLiteral("O administrador não pode ser excluído."));
    removeAccount(id);
}

int UserStore::addProfile(const QString &name)
{
    checkProfileName(name);
    int id = 0;
    inTransaction(m_db, [&] {
        id = nextId();
        runSql(m_db,
               QStringLiteral("INSERT INTO UCTabUsers (UCIdUser, UCUserName, UCPrivileged, "
                              "UCTypeRec, UCProfile) VALUES (:ID, :NAME, 0, 'P', 0)"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("NAME"), name.trimmed()}});
        writeKey(id);
    });
    return id;
}

void UserStore::renameProfile(int id, const QString &name)
{
    checkProfileName(name);
    runSql(m_db,
           QStringLiteral("UPDATE UCTabUsers SET UCUserName = :NAME "
                          "WHERE UCIdUser = :ID AND UCTypeRec = 'P'"),
           {{QStringLiteral("NAME"), name.trimmed()}, {QStringLiteral("ID"), id}});
}

void UserStore::removeProfile(int id)
{
    const bool inUse = runSql(m_db,
                              QStringLiteral("SELECT 1 FROM UCTabUsers WHERE UCTypeRec = 'U' "
                                             "AND UCProfile = :ID"),
                              {{QStringLiteral("ID"), id}})
                           .next();
    if (inUse)
        throw UserError(QStringLiteral("Perfil em uso: retire-o dos usuários antes de excluí-lo."));
    removeAccount(id);
}

void UserStore::removeAccount(int id) const
{
    inTransaction(m_db, [&] {
        const QVariantMap byId{{QStringLiteral("ID"), id}};
        runSql(m_db, QStringLiteral("DELETE FROM UCTabRights WHERE UCIdUser = :ID"), byId);
        runSql(m_db, QStringLiteral("DELETE FROM UCTabRightsEX WHERE UCIdUser = :ID"), byId);
        runSql(m_db, QStringLiteral("DELETE FROM UCTabUsers WHERE UCIdUser = :ID"), byId);
    });
}

} // namespace quorin::access
