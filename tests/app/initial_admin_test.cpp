/*
 * Checks the recovery command for an emptied users table. The test creates the access tables, adds
 * ADMIN and then deletes every user row. It copies the built tool under the command name the
 * program names, into the program folder, and runs it twice. The first run must recreate ADMIN and
 * the second must refuse. Finally ADMIN must log in with the initial password, hold exactly the
 * three access rights, and be the only user.
 */
#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserStore.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace quorin::access;

// The users table emptied by hand: the holder of the key runs the command the program
// names, beside the program, and the initial administrator can log in again, with the
// rights of a first start; run again, it changes nothing.
TEST(InitialAdminTest, TheKeyHolderBringsTheInitialAdministratorBack)
{
    quorin::test::TestEnvironment env;
    const QString database = env.copyDatabase();
    env.writeSettings(database);
    // The key is created beside dbxconnections.ini so that the tool, run from the same folder,
    // signs with the key this signer verifies later.
    const RowSigner signer(InstallationKey::create(
        InstallationKey::fileBeside(env.programFolder() + "dbxconnections.ini")));
    {
        QSqlDatabase db = quorin::test::TestEnvironment::open("setup", database);
        AccessTables tables(db);
        tables.createRightsTablesWhenMissing();
        tables.createUsersTableWhenMissing();
        // A real row is added first so that the DELETE below empties a table that did hold an
        // administrator.
        UserStore(db, signer).addUser({0, "ADMIN", "ADMIN", "", 0}, "segredo");
        ASSERT_TRUE(QSqlQuery(db).exec("DELETE FROM UCTabUsers"));
        db.close();
    }
    // Removed only after the block has closed and released every handle, so the name "setup" is
    // free again.
    QSqlDatabase::removeDatabase("setup");
    const QString tool = env.programFolder() + controle_acesso::RecoveryCommand;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_INITIAL_ADMIN), tool));

    auto run = [&] {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORIN_DRIVE_C", env.driveC());
        // HOME and XDG_CONFIG_HOME point into the test root, so the tool's per-user settings stay
        // inside the temporary environment.
        environment.insert("HOME", env.root());
        environment.insert("XDG_CONFIG_HOME", env.root() + "/config");
        process.setProcessEnvironment(environment);
        process.start(tool, {});
        EXPECT_TRUE(process.waitForFinished(60000));
        // Standard output and error are joined, so the expected sentences are found whichever
        // stream carries them.
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()
                                                               + process.readAllStandardError())};
    };
    const auto [restored, said] = run();
    EXPECT_EQ(restored, 0) << said.toStdString();
    EXPECT_TRUE(said.contains("Usuário ADMIN recriado com a senha inicial qvt2024: troque-a ao entrar.\n"))
        << said.toStdString();
    const auto [again, saidAgain] = run();
    // Exit code 1 on the second run marks the refusal; the user count checked below confirms that
    // nothing was added.
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(saidAgain.contains("O usuário ADMIN já existe: nada foi alterado.\n")) << saidAgain.toStdString();

    QSqlDatabase db = quorin::test::TestEnvironment::open("after", database);
    const auto admin = UserStore(db, signer).authenticate("ADMIN", controle_acesso::InitialPassword);
    ASSERT_TRUE(admin);
    EXPECT_EQ(RightsStore(db, signer, controle_acesso::ApplicationId).granted(admin->id),
              (QSet<QString>{"ControleAcesso1", "CadastrodeUsuarios1", "CadastrodePerfil1"}));
    EXPECT_EQ(UserStore(db, signer).users().size(), 1);
    db.close();
}
