/*
 * Reads and writes users and profiles in UCTabUsers through runSql, with each row signed by
 * RowSigner over its granting columns. A write that changes a signed column reads the row back and
 * rewrites its key in the same transaction, and the reads that grant something, authenticate and
 * isProfile, check that key. Ids come from the UC_IDUSER generator, which also distinguishes a new
 * installation from one whose table was emptied. checkUser, checkPassword and checkProfileName
 * throw RefusedValue or UserError before a write begins.
 */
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
// The column order matches accountFrom, which reads values 0 to 4.
const QString kColumns = QStringLiteral("UCIdUser, UCUserName, UCLogin, UCEmail, UCProfile");
// The signed columns, in the order keyMatches() reads them.
const QString kSignedColumns =
    QStringLiteral("UCIdUser, UCTypeRec, UCLogin, UCPassword, UCProfile, UCPrivileged, UCKey");

// Reads the six signed columns from first onward in kSignedColumns order, leaving UCKey at first +
// 6; first lets one query put account columns ahead of them.
SignedAccount signedAccountFrom(const QSqlQuery &row, int first)
{
    return {row.value(first).toInt(), row.value(first + 1).toString(), row.value(first + 2).toString(),
            row.value(first + 3).toString(), row.value(first + 4).toInt(), row.value(first + 5).toInt()};
}

Account accountFrom(const QSqlQuery &row)
{
    return {row.value(0).toInt(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toInt()};
}

// Length is counted after trimming, as the name is stored trimmed: 30 letters followed by a space
// are accepted.
void checkProfileName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw UserError(QStringLiteral("Informe o nome do perfil."));
    if (name.trimmed().size() > 30)
        throw UserError(QStringLiteral("O nome do perfil tem no máximo 30 caracteres."));
}

void checkPassword(const QString &password)
{
    // Only an empty password is refused; a password of spaces is accepted and hashed as typed.
    if (password.isEmpty())
        throw RefusedValue(RefusedValue::Password, QStringLiteral("Informe a senha."));
}

} // namespace

UserStore::UserStore(QSqlDatabase db, RowSigner signer, QString protectedLogin)
    : m_db(std::move(db)), m_signer(std::move(signer)), m_protectedLogin(std::move(protectedLogin))
{
}

std::optional<Account> UserStore::authenticate(const QString &login, const QString &password) const
{
    std::optional<Account> user;
    QString stored;
    bool keyMatched = false;
    // checkUser never stores an empty or over-long login, so for such a login no query runs and
    // user stays empty.
    if (!login.isEmpty() && login.size() <= MaxLoginLength) {
        // Columns 0 to 4 hold the account and 5 to 11 the signed columns, so UCPassword is at 8
        // and UCKey at 11. ORDER BY 1 takes the lowest id if a login appears twice.
        QSqlQuery row = runSql(m_db,
                               QStringLiteral("SELECT %1, %2 FROM UCTabUsers "
                                              "WHERE UCLogin = :LOGIN AND UCTypeRec = 'U' "
                                              "ORDER BY 1")
                                   .arg(kColumns, kSignedColumns),
                               {{QStringLiteral("LOGIN"), login}});
        if (row.next()) {
            user = accountFrom(row);
            stored = row.value(8).toString();
            keyMatched = keyMatches(row, 5);
        }
    }
    // The digest is always computed, so an unknown login is refused in the same time.
    const bool passwordMatches = PasswordHash::matches(password, stored);
    // All three checks must pass: a correct password on a row whose key does not match, such as
    // one edited by hand, is refused.
    if (!user || !passwordMatches || !keyMatched)
        return std::nullopt;
    return user;
}

std::optional<Account> UserStore::findUser(const QString &login) const
{
    // Neither password nor key is checked: this only tells whether some user row holds the login.
    QSqlQuery row = runSql(m_db,
                           QStringLiteral("SELECT %1 FROM UCTabUsers WHERE UCLogin = :LOGIN "
                                          "AND UCTypeRec = 'U' ORDER BY UCIdUser")
                               .arg(kColumns),
                           {{QStringLiteral("LOGIN"), login}});
    if (!row.next())
        return std::nullopt;
    return accountFrom(row);
}

bool UserStore::isEmpty() const
{
    // FIRST 1 stops at the first row, whether user or profile.
    return !runSql(m_db, QStringLiteral("SELECT FIRST 1 1 FROM UCTabUsers")).next();
}

bool UserStore::everHeldAccounts() const
{
    // GEN_ID with step 0 reads the generator without advancing it; a value above 0 means nextId
    // has handed out an id, even if every row has since been deleted.
    QSqlQuery row = runSql(m_db, QStringLiteral("SELECT GEN_ID(UC_IDUSER, 0) FROM RDB$DATABASE"));
    return !isEmpty() || (row.next() && row.value(0).toLongLong() > 0);
}

bool UserStore::anyRowSigned() const
{
    QSqlQuery rows = runSql(m_db, QStringLiteral("SELECT %1 FROM UCTabUsers").arg(kSignedColumns));
    // Stops at the first row whose key matches; an empty table gives false.
    while (rows.next())
        if (keyMatches(rows, 0))
            return true;
    return false;
}

bool UserStore::isProfile(int id) const
{
    QSqlQuery row = runSql(m_db,
                           QStringLiteral("SELECT %1 FROM UCTabUsers WHERE UCIdUser = :ID "
                                          "AND UCTypeRec = 'P'")
                               .arg(kSignedColumns),
                           {{QStringLiteral("ID"), id}});
    // A profile row whose key does not match counts as no profile, so neither checkUser nor the
    // rights lookup at login accepts it.
    return row.next() && keyMatches(row, 0);
}

bool UserStore::keyMatches(const QSqlQuery &row, int firstColumn) const
{
    // Example: with firstColumn 5, as in authenticate, columns 5 to 10 are signed and column 11
    // holds the stored key.
    return row.value(firstColumn + 6).toString() == m_signer.userKey(signedAccountFrom(row, firstColumn));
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
    // Rows are sorted by name, then by id among equal names, for a stable listing.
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
    // The login is checked trimmed, as addUser and updateUser store it.
    const QString login = user.login.trimmed();
    if (login.isEmpty())
        throw RefusedValue(RefusedValue::Login, QStringLiteral("Informe o login."));
    if (login.size() > MaxLoginLength)
        throw RefusedValue(RefusedValue::Login,
                           QStringLiteral("O login tem no máximo %1 caracteres.").arg(MaxLoginLength));
    // Excluding the account's own id lets an update keep its login without colliding with itself.
    const bool taken = runSql(m_db,
                              QStringLiteral("SELECT 1 FROM UCTabUsers WHERE UCLogin = :LOGIN "
                                             "AND UCTypeRec = 'U' AND UCIdUser <> :ID"),
                              {{QStringLiteral("LOGIN"), login}, {QStringLiteral("ID"), user.id}})
                           .next();
    if (taken)
        throw RefusedValue(RefusedValue::Login, QStringLiteral("Login já cadastrado."));
    // Profile 0 means none and is always allowed; any other value must name a profile row whose
    // key matches.
    if (user.profile != 0 && !isProfile(user.profile))
        throw RefusedValue(RefusedValue::Profile, QStringLiteral("Perfil não encontrado."));
}

int UserStore::nextId() const
{
    // A generator, not the highest id plus one: an id once given, even of a removed
    // account whose rights were left behind by hand, never names another account.
    QSqlQuery row = runSql(m_db, QStringLiteral("SELECT GEN_ID(UC_IDUSER, 1) FROM RDB$DATABASE"));
    row.next();
    return row.value(0).toInt();
}

// Callers run this inside inTransaction after their write, so it reads back their own uncommitted
// row.
void UserStore::writeKey(int id) const
{
    // The key is computed from the row as read back, not from the caller's values, so it covers
    // what the database holds, including the columns the write left alone.
    QSqlQuery row = runSql(m_db,
                           QStringLiteral("SELECT %1 FROM UCTabUsers WHERE UCIdUser = :ID")
                               .arg(kSignedColumns),
                           {{QStringLiteral("ID"), id}});
    if (!row.next())
        throw UserError(QStringLiteral("Registro não encontrado."));
    runSql(m_db, QStringLiteral("UPDATE UCTabUsers SET UCKey = :KEY WHERE UCIdUser = :ID"),
           {{QStringLiteral("KEY"), m_signer.userKey(signedAccountFrom(row, 0))},
            {QStringLiteral("ID"), id}});
}

int UserStore::addUser(const Account &user, const QString &password)
{
    // Checks and hashing happen before the transaction, so a refused value writes nothing.
    checkUser(user);
    checkPassword(password);
    const QString hash = PasswordHash::make(password);
    int id = 0;
    inTransaction(m_db, [&] {
        id = nextId();
        // New users are written with UCPrivileged 0 and UCTypeRec 'U'.
        runSql(m_db,
               QStringLiteral("INSERT INTO UCTabUsers (UCIdUser, UCUserName, UCLogin, UCPassword, "
                              "UCEmail, UCPrivileged, UCTypeRec, UCProfile) VALUES (:ID, "
                              ":NAME, :LOGIN, :PASSWORD, :EMAIL, 0, 'U', :PROFILE)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("NAME"), user.name.trimmed()},
                {QStringLiteral("LOGIN"), user.login.trimmed()},
                {QStringLiteral("PASSWORD"), hash},
                {QStringLiteral("EMAIL"), user.email.trimmed()},
                {QStringLiteral("PROFILE"), user.profile}});
        // Signing reads back the row just inserted, within the same transaction.
        writeKey(id);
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
        // Login and profile are signed columns, so the key is rewritten along with them.
        writeKey(user.id);
    });
}

void UserStore::setPassword(int id, const QString &password)
{
    checkPassword(password);
    const QString hash = PasswordHash::make(password);
    inTransaction(m_db, [&] {
        // The update touches only user rows, so a profile id changes nothing; writeKey then signs
        // that unchanged profile row again.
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
    // With no protected login configured, any user may be removed; the comparison uses the stored
    // login exactly as stored.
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
        // Profile rows get no login, password or e-mail; their key is computed over these NULLs,
        // which read back as empty strings.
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
    // UCUserName is not a signed column, so a rename leaves the key valid and needs no
    // transaction.
    runSql(m_db,
           QStringLiteral("UPDATE UCTabUsers SET UCUserName = :NAME "
                          "WHERE UCIdUser = :ID AND UCTypeRec = 'P'"),
           {{QStringLiteral("NAME"), name.trimmed()}, {QStringLiteral("ID"), id}});
}

void UserStore::removeProfile(int id)
{
    // Any user row that names this id blocks the removal, whether or not its key matches.
    const bool inUse = runSql(m_db,
                              QStringLiteral("SELECT 1 FROM UCTabUsers WHERE UCTypeRec = 'U' "
                                             "AND UCProfile = :ID"),
                              {{QStringLiteral("ID"), id}})
                           .next();
    if (inUse)
        throw UserError(QStringLiteral("Perfil em uso: retire-o dos usuários antes de excluí-lo."));
    removeAccount(id);
}

void UserStore::signAll()
{
    inTransaction(m_db, [&] {
        // All ids are collected before any key is written, so the SELECT is not read while its
        // rows change.
        QSqlQuery rows = runSql(m_db, QStringLiteral("SELECT UCIdUser FROM UCTabUsers"));
        QList<int> ids;
        while (rows.next())
            ids << rows.value(0).toInt();
        for (int id : std::as_const(ids))
            writeKey(id);
    });
}

void UserStore::removeAccount(int id) const
{
    inTransaction(m_db, [&] {
        const QVariantMap byId{{QStringLiteral("ID"), id}};
        // Rows in both rights tables are deleted before the account row, all in one transaction,
        // so this path leaves no rights behind for a removed account.
        runSql(m_db, QStringLiteral("DELETE FROM UCTabRights WHERE UCIdUser = :ID"), byId);
        runSql(m_db, QStringLiteral("DELETE FROM UCTabRightsEX WHERE UCIdUser = :ID"), byId);
        runSql(m_db, QStringLiteral("DELETE FROM UCTabUsers WHERE UCIdUser = :ID"), byId);
    });
}

} // namespace quorin::access
