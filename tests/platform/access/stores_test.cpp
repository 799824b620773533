/*
 * Tests the storage side of access control without windows: the salted password hash, the user and
 * profile store, the rights store and table creation. UserStore and RightsStore share the
 * fixture's database and signer, and each row they write carries a key made by that signer. The
 * tests edit rows with raw SQL to show that a row changed outside the stores stops authenticating
 * or granting. Users and profiles both live in UCTabUsers and draw ids from one sequence; the last
 * test checks that this sequence starts above every id already present, rights rows included.
 */
#include "platform/access/InstallationKey.h"
#include "platform/access/PasswordHash.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserStore.h"
#include "platform/core/AbortError.h"
#include "tests/platform/access/AccessFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using namespace quorin::access;

// make must give 30 characters from the URL-safe base64 alphabet, so the result fits UCPassword
// VARCHAR(30). It must also use a new salt on each call, so the same password gives two different
// texts that both match.
TEST(PasswordHashTest, FitsTheColumnIsSaltedAndRefusesWhatItDidNotWrite)
{
    const QString a = PasswordHash::make("quorin1");
    const QString b = PasswordHash::make("quorin1");
    EXPECT_EQ(a.size(), 30);
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{30}$").match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordHash::matches("quorin1", a));
    EXPECT_TRUE(PasswordHash::matches("quorin1", b));

    // The stored text with one character swapped for another base64 one.
    const auto changedAt = [&a](int at) {
        // Swaps in 'A', or 'B' where the character already is 'A', so the result always differs at
        // that one spot and is still valid base64.
        return QString(a).replace(at, 1, a[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'));
    };
    const struct {
        QString password;
        QString stored;
    } refused[] = {
        {"quorin2", a},
        {"Quorin1", a},
        {"", a},
        {"quorin1", ""},
        {"quorin1", "quorin1"},                    // a password kept in clear
        {"quorin1", a.left(29)},
        {"quorin1", QString(a).replace(3, 1, "*")}, // not base64
        {"quorin1", changedAt(4)},                  // the salt
        {"quorin1", changedAt(15)},                 // the digest, far from its last byte
    };
    // Every row must be refused: a wrong or differently cased password, an empty password, an
    // empty or truncated stored text, a text kept in clear, or a text with one character changed.
    for (const auto &c : refused)
        EXPECT_FALSE(PasswordHash::matches(c.password, c.stored))
            << c.password.toStdString() << " / " << c.stored.toStdString();
}

// The stores expect the tables to exist, so they are created here, after the fixture has opened
// the database.
class UserStoreTest : public AccessFixture
{
protected:
    void SetUp() override
    {
        AccessFixture::SetUp();
        createTables();
    }
};

TEST_F(UserStoreTest, AuthenticatesByLoginPasswordAndRowKey)
{
    UserStore store(db, signer);
    // The apostrophes in the password and in the D'ÁVILA login must reach the database as plain
    // data. A quote that ended the SQL text early would break the insert or the later look-up.
    const int ana = store.addUser({0, "Ana Souza", "ANA", "ana@example.com", 0}, "s3nha'x");
    const int joao = store.addUser({0, "João D'Ávila", "D'ÁVILA", "", 0}, "segredo");
    EXPECT_NE(ana, joao);

    const struct {
        QString login;
        QString password;
        int expected; // 0: refused
    } cases[] = {
        {"ANA", "s3nha'x", ana},
        {"D'ÁVILA", "segredo", joao},
        {"ANA", "segredo", 0},
        {"ana", "s3nha'x", 0},
        {"ANA", "", 0},
        {"", "", 0},
        {"NINGUEM", "s3nha'x", 0},
        {"' OR '1'='1", "x", 0},
        {QString(31, 'A'), "x", 0},
    };
    // Expected results: the login comparison is case-sensitive ("ana" is refused), and a login
    // quoting itself into the condition matches nobody. A 31-character login, one longer than
    // UCLogin, is also refused.
    for (const auto &c : cases) {
        const auto user = store.authenticate(c.login, c.password);
        EXPECT_EQ(user ? user->id : 0, c.expected) << c.login.toStdString() << " / " << c.password.toStdString();
    }
    // authenticate returns the whole account, not just the id, so the name comes back as stored.
    EXPECT_EQ(store.authenticate("ANA", "s3nha'x")->name, "Ana Souza");

    // The password is kept neither in clear nor as the same text for the same password.
    QSqlQuery q(db);
    // Reads the raw row to confirm the hash, the privilege flag and the record type as addUser
    // wrote them.
    ASSERT_TRUE(q.exec("SELECT UCPassword, UCPrivileged, UCTypeRec FROM UCTabUsers WHERE UCLogin = 'ANA'"));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().contains("s3nha"));
    EXPECT_EQ(q.value(0).toString().size(), 30);
    EXPECT_EQ(q.value(1).toInt(), 0);
    // A plain user is recorded with type "U" and no privilege.
    EXPECT_EQ(q.value(2).toString().trimmed(), "U");

    // A row changed by hand no longer matches its key: no log-in. So is a key with one
    // inner character changed.
    ASSERT_TRUE(q.exec(QString("SELECT UCKey FROM UCTabUsers WHERE UCIdUser = %1").arg(joao)));
    ASSERT_TRUE(q.next());
    const QString key = q.value(0).toString();
    const auto setKey = [&](const QString &value) {
        QSqlQuery update(db);
        update.prepare("UPDATE UCTabUsers SET UCKey = :KEY WHERE UCIdUser = :ID");
        update.bindValue(":KEY", value);
        update.bindValue(":ID", joao);
        return update.exec();
    };
    // Changes character 30 of the stored key: '0' becomes '1', and anything else becomes '0'. This
    // is the smallest change that still differs from the original.
    ASSERT_TRUE(setKey(QString(key).replace(30, 1, key[30] == QLatin1Char('0') ? "1" : "0")));
    EXPECT_FALSE(store.authenticate("D'ÁVILA", "segredo"));
    // Putting the saved key back lets the same login in again. That shows the previous refusal
    // came from the key alone.
    ASSERT_TRUE(setKey(key));
    EXPECT_TRUE(store.authenticate("D'ÁVILA", "segredo"));
    // Renaming the login by hand without re-signing the row must refuse the new login, so the
    // login is one of the signed columns.
    ASSERT_TRUE(q.exec(QString("UPDATE UCTabUsers SET UCLogin = 'ANA2' WHERE UCIdUser = %1").arg(ana)));
    EXPECT_FALSE(store.authenticate("ANA2", "s3nha'x"));
    // Copies ANA's password hash onto João's row. Her password must still not open his account,
    // because his row's key no longer matches.
    ASSERT_TRUE(q.exec(QString("UPDATE UCTabUsers SET UCPassword = (SELECT UCPassword FROM UCTabUsers "
                               "WHERE UCIdUser = %1) WHERE UCIdUser = %2").arg(ana).arg(joao)));
    EXPECT_FALSE(store.authenticate("D'ÁVILA", "s3nha'x"));
}

// Checks that a refused log-in takes about as long as a successful one, whatever the reason for
// the refusal. Each attempt is compared with the right-password case.
TEST_F(UserStoreTest, ARefusalTakesAsLongAsASuccess)
{
    UserStore store(db, signer);
    store.addUser({0, "Ana", "ANA", "", 0}, "certa");
    const struct {
        const char *what;
        QString login;
        QString password;
    } attempts[] = {
        {"right password", "ANA", "certa"},
        {"wrong password", "ANA", "errada"},
        {"unknown login", "NINGUEM", "certa"},
        {"empty login", "", ""},
        {"overlong login", QString(40, 'X'), "certa"},
    };
    // The fastest of rounds taken in turn, so that load on the machine hits all alike.
    std::vector<qint64> fastest(std::size(attempts), std::numeric_limits<qint64>::max());
    // Four rounds, keeping the minimum time per attempt. For example, times of 12, 9, 30 and 10 ms
    // keep 9, so a single stall on a busy machine does not skew the ratio.
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < std::size(attempts); ++i) {
            QElapsedTimer t;
            t.start();
            store.authenticate(attempts[i].login, attempts[i].password);
            fastest[i] = std::min(fastest[i], t.nsecsElapsed());
        }
    }
    // A refusal that skipped the key derivation would be hundreds of times faster; the
    // wide bounds leave room for a loaded machine.
    for (size_t i = 1; i < std::size(attempts); ++i) {
        // A ratio of 1 means the same cost. Any ratio within 0.25 to 4 passes, which still fails
        // an attempt that skips the slow password check.
        const double ratio = double(fastest[i]) / double(fastest[0]);
        EXPECT_GT(ratio, 0.25) << attempts[i].what;
        EXPECT_LT(ratio, 4.0) << attempts[i].what;
    }
}

// The third constructor argument names the administrator login, which removeUser then refuses to
// delete.
TEST_F(UserStoreTest, RefusesBadUsersAndProfilesWithAClearMessage)
{
    UserStore store(db, signer, "ADMIN");
    const int admin = store.addUser({0, "ADMIN", "ADMIN", "", 0}, "inicial");
    store.addUser({0, "Ana", "ANA", "", 0}, "x");
    const int profile = store.addProfile("Vendas");
    const int bia = store.addUser({0, "Bia", "BIA", "", profile}, "x");

    const struct {
        const char *what;
        std::function<void()> action;
        QString message;
    } cases[] = {
        {"empty login", [&] { store.addUser({0, "Sem", "  ", "", 0}, "x"); }, "Informe o login."},
        {"empty password", [&] { store.addUser({0, "Sem", "SEM", "", 0}, ""); }, "Informe a senha."},
        {"taken login", [&] { store.addUser({0, "Outra", "ANA", "", 0}, "x"); }, "Login já cadastrado."},
        {"taken login on change", [&] { store.updateUser({bia, "Bia", "ANA", "", profile}); },
         "Login já cadastrado."},
        {"empty password on change", [&] { store.setPassword(bia, ""); }, "Informe a senha."},
        {"the administrator", [&] { store.removeUser(admin); }, "O administrador não pode ser excluído."},
        {"profile in use", [&] { store.removeProfile(profile); },
         "Perfil em uso: retire-o dos usuários antes de excluí-lo."},
        {"empty profile name", [&] { store.addProfile(" "); }, "Informe o nome do perfil."},
        {"long profile name", [&] { store.addProfile(QString(31, 'P')); },
         "O nome do perfil tem no máximo 30 caracteres."},
    };
    // Each action must throw UserError with exactly its message. An action that returns normally
    // is reported as a failure.
    for (const auto &c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const quorin::UserError &e) {
            EXPECT_EQ(e.text(), c.message) << c.what;
        }
    }
    // Four rows: ADMIN, ANA, the profile Vendas and BIA. None of the refused actions may leave a
    // row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers"), 4);
    EXPECT_TRUE(store.authenticate("ADMIN", "inicial"));
}

// After updateUser only the new login works. The profile and e-mail returned by authenticate show
// the update was re-signed along with the row.
TEST_F(UserStoreTest, ChangesKeepTheUserAbleToLogIn)
{
    UserStore store(db, signer);
    const int profile = store.addProfile("Fiscal");
    const int id = store.addUser({0, "Ana", "ANA", "", 0}, "velha");
    store.updateUser({id, "Ana Maria", "ANAM", "ana@x.com", profile});
    EXPECT_FALSE(store.authenticate("ANA", "velha"));
    auto user = store.authenticate("ANAM", "velha");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->profile, profile);
    EXPECT_EQ(user->email, "ana@x.com");

    store.setPassword(id, "nova");
    EXPECT_FALSE(store.authenticate("ANAM", "velha"));
    EXPECT_TRUE(store.authenticate("ANAM", "nova"));

    store.renameProfile(profile, "Fiscal II");
    // profiles() lists only the profile and users() only Ana, although both are rows of
    // UCTabUsers.
    ASSERT_EQ(store.profiles().size(), 1);
    EXPECT_EQ(store.profiles().first().name, "Fiscal II");
    EXPECT_EQ(store.users().size(), 1);
}

// Removing a user must also delete its UCTabRights and UCTabRightsEX rows, and removing a profile
// must delete its rights. The UCTabRightsEX row is inserted by hand with SQL.
TEST_F(UserStoreTest, RemovingAnAccountRemovesItsRights)
{
    UserStore store(db, signer);
    RightsStore rights(db, signer, "TesteAcesso");
    const int profile = store.addProfile("Vendas");
    const int ana = store.addUser({0, "Ana", "ANA", "", 0}, "x");
    rights.grant(ana, {"Vendas", "Venda1"});
    rights.grant(profile, {"Vendas"});
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("INSERT INTO UCTabRightsEX (UCIdUser, UCModule, UCCompName, UCFormName, UCKey) "
                               "VALUES (%1, 'TesteAcesso', 'btn', 'frm', 'k')").arg(ana)));

    store.removeUser(ana);
    store.removeProfile(profile);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabRights"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabRightsEX"), 0);
}

// Rights are kept per program: both stores write to UCTabRights, but each sees only its own
// module.
TEST_F(UserStoreTest, RightsGrantOnlyWithTheirKeyAndReplaceOnlyTheirScope)
{
    RightsStore rights(db, signer, "TesteAcesso");
    RightsStore otherProgram(db, signer, "OutroPrograma");
    EXPECT_FALSE(rights.hasAny(7));
    rights.grant(7, {"Vendas", "Venda1", "Venda1"});
    otherProgram.grant(7, {"Troca1"});
    EXPECT_TRUE(rights.hasAny(7));
    EXPECT_EQ(rights.granted(7), (QSet<QString>{"Vendas", "Venda1"}));
    // Three rows: Vendas and Venda1 for this program, with the repeated Venda1 stored once, plus
    // Troca1 for the other program.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabRights WHERE UCIdUser = 7"), 3);

    // Rows added by hand, or copied from another user, grant nothing.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("INSERT INTO UCTabRights (UCIdUser, UCModule, UCCompName, UCKey) "
                       "VALUES (7, 'TesteAcesso', 'Troca1', 'qualquer')"));
    // Copying user 7's signed rows to user 8 grants 8 nothing, so the user id is part of what each
    // key covers.
    ASSERT_TRUE(q.exec("INSERT INTO UCTabRights (UCIdUser, UCModule, UCCompName, UCKey) "
                       "SELECT 8, UCModule, UCCompName, UCKey FROM UCTabRights WHERE UCIdUser = 7"));
    EXPECT_EQ(rights.granted(7), (QSet<QString>{"Vendas", "Venda1"}));
    EXPECT_TRUE(rights.granted(8).isEmpty());

    rights.grant(7, {"ItemDeOutraVersao"});
    // replace changes only items inside the scope given as the third argument. Here the scope is
    // {Vendas, Venda1, Troca1} and the ticked set is {Troca1, Vendas}, so Venda1 is dropped,
    // Troca1 is added, and ItemDeOutraVersao stays because it lies outside the scope.
    rights.replace(7, {"Troca1", "Vendas"}, {"Vendas", "Venda1", "Troca1"});
    EXPECT_EQ(rights.granted(7), (QSet<QString>{"Vendas", "Troca1", "ItemDeOutraVersao"}));
    EXPECT_EQ(otherProgram.granted(7), (QSet<QString>{"Troca1"}));
}

// The subclass SetUp has already created the tables. A second createTables must not throw, and the
// layout must come out exactly as listed.
TEST_F(UserStoreTest, TablesAreCreatedOnceWithTheirLayouts)
{
    quorin::access::AccessTables tables(db);
    for (const char *table : {"UCTabUsers", "UCTabRights", "UCTabRightsEX"})
        EXPECT_TRUE(tables.exists(table)) << table;
    EXPECT_NO_THROW(createTables());

    QSqlQuery q(db);
    // Reads the column list from the database's system tables, ordered by table and then by
    // position, so column order is checked too. COALESCE turns the missing length of non-text
    // columns into 0.
    ASSERT_TRUE(q.exec("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                       "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME STARTING WITH 'UCTAB' "
                       "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    QStringList layout;
    while (q.next())
        layout << q.value(0).toString() + "." + q.value(1).toString() + ":" + q.value(2).toString();
    EXPECT_EQ(layout, QStringList({
        "UCTABRIGHTS.UCIDUSER:0", "UCTABRIGHTS.UCMODULE:50", "UCTABRIGHTS.UCCOMPNAME:50", "UCTABRIGHTS.UCKEY:255",
        "UCTABRIGHTSEX.UCIDUSER:0", "UCTABRIGHTSEX.UCMODULE:50", "UCTABRIGHTSEX.UCCOMPNAME:50",
        "UCTABRIGHTSEX.UCFORMNAME:50", "UCTABRIGHTSEX.UCKEY:255",
        "UCTABUSERS.UCIDUSER:0", "UCTABUSERS.UCUSERNAME:30", "UCTABUSERS.UCLOGIN:30",
        "UCTABUSERS.UCPASSWORD:30", "UCTABUSERS.UCEMAIL:150", "UCTABUSERS.UCPRIVILEGED:0",
        "UCTABUSERS.UCTYPEREC:1", "UCTABUSERS.UCPROFILE:0", "UCTABUSERS.UCKEY:255"}));
}

// Whoever can write the database but lacks the installation's key cannot give himself
// rights: every column that grants something is signed.
TEST_F(UserStoreTest, ForgedOrRepointedRowsGrantNothing)
{
    UserStore store(db, signer);
    RightsStore rights(db, signer, "TesteAcesso");
    const int admin = store.addUser({0, "ADMIN", "ADMIN", "", 0}, "inicial");
    rights.grant(admin, {"Usuarios1"});
    const int profile = store.addProfile("Vendas");
    const int ana = store.addUser({0, "Ana", "ANA", "", profile}, "x");
    QSqlQuery q(db);

    // Her profile column pointed at the administrator: the row no longer matches its key.
    ASSERT_TRUE(q.exec(QString("UPDATE UCTabUsers SET UCProfile = %1 WHERE UCIdUser = %2").arg(admin).arg(ana)));
    EXPECT_FALSE(store.authenticate("ANA", "x"));
    ASSERT_TRUE(q.exec(QString("UPDATE UCTabUsers SET UCProfile = %1 WHERE UCIdUser = %2").arg(profile).arg(ana)));
    EXPECT_TRUE(store.authenticate("ANA", "x"));
    ASSERT_TRUE(q.exec(QString("UPDATE UCTabUsers SET UCPrivileged = 1 WHERE UCIdUser = %1").arg(ana)));
    EXPECT_FALSE(store.authenticate("ANA", "x"));

    // A user's id is no profile, and the store refuses to name one as such.
    EXPECT_TRUE(store.isProfile(profile));
    EXPECT_FALSE(store.isProfile(admin));
    EXPECT_FALSE(store.isProfile(4711));
    // updateUser refuses a user id given as a profile, so the store itself will not write such a
    // row.
    EXPECT_THROW(store.updateUser({ana, "Ana", "ANA", "", admin}), quorin::UserError);

    // A right moved to this program from another one, or signed with another
    // installation's key (one character apart), grants nothing.
    RightsStore(db, signer, "OutroPrograma").grant(ana, {"Venda1"});
    // Moving the other program's right to this module by hand must not grant it, so the module is
    // signed too.
    ASSERT_TRUE(q.exec("UPDATE UCTabRights SET UCModule = 'TesteAcesso' WHERE UCModule = 'OutroPrograma'"));
    EXPECT_TRUE(rights.granted(ana).isEmpty());
    QByteArray otherSecret = InstallationKey::read(keyFile);
    // Flips the lowest bit of byte 17 of the secret, which gives a key that differs from the
    // installation's own by one character.
    otherSecret[17] = char(otherSecret[17] ^ 1);
    const RowSigner other(otherSecret);
    RightsStore(db, other, "TesteAcesso").grant(ana, {"Troca1"});
    EXPECT_TRUE(rights.granted(ana).isEmpty());
    // A user written with the other key cannot log in through the store that holds the real key.
    UserStore(db, other).addUser({0, "Bia", "BIA", "", 0}, "x");
    EXPECT_FALSE(store.authenticate("BIA", "x"));
}

// Deleting Bia's row by hand leaves her rights behind. Carla must get a higher id, so she cannot
// pick up those rights.
TEST_F(UserStoreTest, IdsAreNeverGivenTwice)
{
    UserStore store(db, signer);
    RightsStore rights(db, signer, "TesteAcesso");
    store.addUser({0, "Ana", "ANA", "", 0}, "x");
    const int bia = store.addUser({0, "Bia", "BIA", "", 0}, "x");
    rights.grant(bia, {"Usuarios1"});
    // Removed by hand, her rights left behind: the next account gets another id.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("DELETE FROM UCTabUsers WHERE UCIdUser = %1").arg(bia)));
    const int carla = store.addUser({0, "Carla", "CARLA", "", 0}, "x");
    EXPECT_GT(carla, bia);
    EXPECT_TRUE(rights.granted(carla).isEmpty());
}

// Tables made before the id generator existed: it starts above every id they hold,
// rights left behind included.
TEST_F(AccessFixture, TheIdGeneratorStartsAboveTheIdsAlreadyThere)
{
    QSqlQuery q(db);
    // Creates the tables by hand, without going through AccessTables, as they were before the id
    // generator existed.
    ASSERT_TRUE(q.exec("CREATE TABLE UCTabRights (UCIdUser INTEGER, UCModule VARCHAR(50), "
                       "UCCompName VARCHAR(50), UCKey VARCHAR(255))"));
    ASSERT_TRUE(q.exec("CREATE TABLE UCTabUsers (UCIdUser INTEGER NOT NULL PRIMARY KEY, "
                       "UCUserName VARCHAR(30), UCLogin VARCHAR(30), UCPassword VARCHAR(30), "
                       "UCEmail VARCHAR(150), UCPrivileged INTEGER, UCTypeRec CHAR(1), "
                       "UCProfile INTEGER, UCKey VARCHAR(255))"));
    ASSERT_TRUE(q.exec("INSERT INTO UCTabUsers (UCIdUser, UCLogin, UCTypeRec) VALUES (5, 'VELHO', 'U')"));
    ASSERT_TRUE(q.exec("INSERT INTO UCTabRights (UCIdUser, UCModule, UCCompName) VALUES (9, 'TesteAcesso', 'Venda1')"));
    createTables();
    // The highest existing ids are 5 in UCTabUsers and 9 in UCTabRights. The generator must start
    // above both, so the first new id is 10.
    EXPECT_EQ(UserStore(db, signer).addProfile("Novo"), 10);
}
