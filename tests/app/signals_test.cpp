#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/UserStore.h"
#include "shell/update/VerificaVersao.h"
#include "tests/support/DroppingListener.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <gtest/gtest.h>

using namespace quorin::access;

// An installation whose ADMIN (password "segredo") may log in, the program copied into
// its folder; each test starts the program, signals it once and expects it to end
// through its normal shutdown within a second or two, its database closed.
class ShutdownSignalsTest : public ::testing::Test
{
protected:
    static constexpr int EndsWithinMs = 2500;

    void SetUp() override
    {
        database = env.copyDatabase();
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open("setup", database);
            AccessTables tables(db);
            tables.createRightsTablesWhenMissing();
            tables.createUsersTableWhenMissing();
            const RowSigner signer(InstallationKey::create(
                InstallationKey::fileBeside(env.programFolder() + "dbxconnections.ini")));
            UserStore(db, signer).addUser({0, "ADMIN", "ADMIN", "", 0}, "segredo");
            db.close();
        }
        QSqlDatabase::removeDatabase("setup");
        env.writeLogo();
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Copies the program (or the program with its dialogs scripted) into the
    // installation's folder and starts it with the arguments.
    void start(const QString &file, const QStringList &arguments)
    {
        const QString copy = env.programFolder() + QFileInfo(file).fileName();
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(file, copy));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORIN_DRIVE_C", env.driveC());
        environment.insert("HOME", env.root());
        environment.insert("XDG_CONFIG_HOME", env.root() + "/config");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(copy, arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    void expectOneSignalEndsIt(int signal)
    {
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
        QElapsedTimer timer;
        timer.start();
        ::kill(pid_t(program.processId()), signal);
        quorin::test::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 10000);
        ASSERT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
        EXPECT_LT(timer.elapsed(), EndsWithinMs);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);

        // Its database is left closed: this process can open it.
        QSqlDatabase db = quorin::test::TestEnvironment::open("after", database);
        EXPECT_TRUE(db.isOpen());
        db.close();
        db = {};
        QSqlDatabase::removeDatabase("after");
    }

    quorin::test::TestEnvironment env;
    QString database;
    QProcess program;
};

// Started as ADMIN, the program is told to stop by SIGTERM or SIGINT once its database
// is open.
TEST_F(ShutdownSignalsTest, TermOrIntEndsTheProgramLoggedIn)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        env.writeSettings(database);
        start(QStringLiteral(QUORIN_PROGRAM), {"1", "ADMIN", "segredo"});
        ASSERT_TRUE(quorin::test::waitUntil(
            [&] { return quorin::test::holdsOpen(program.processId(), database); }, 30000))
            << "the program never opened its database";
        expectOneSignalEndsIt(signal);
    }
}

// With a wrong password the login window waits for a user; it refuses to be closed,
// which must not keep the program from ending.
TEST_F(ShutdownSignalsTest, TermEndsTheProgramAtTheLoginWindow)
{
    env.writeSettings(database);
    start(QStringLiteral(SCRIPTED_PROGRAM), {"1", "ADMIN", "errada"});
    ASSERT_TRUE(quorin::test::waitUntil([&] { return program.canReadLine(); }, 30000)) << "no window was shown";
    ASSERT_EQ(program.readLine().trimmed(), "frmLogin");
    expectOneSignalEndsIt(SIGTERM);
}

// During start-up, while the update check waits for a server that never answers.
TEST_F(ShutdownSignalsTest, TermEndsTheProgramDuringASilentUpdateCheck)
{
    if (!quorin::update::machineIsConnected())
        GTEST_SKIP() << "the machine reports no network connection";
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (server.nextPendingConnection())
            ++connections;
    });
    env.writeSettings(database, {},
                      QString("\r\n[Atualizacao]\r\nServidor=127.0.0.1:%1").arg(server.serverPort()));
    start(QStringLiteral(QUORIN_PROGRAM), {"1", "ADMIN", "segredo"});
    ASSERT_TRUE(quorin::test::waitUntil([&] { return connections > 0; }, 30000)) << "the update check never came";
    expectOneSignalEndsIt(SIGTERM);
}

// During start-up, while the database client waits for a database server that takes
// the connection and never answers.
TEST_F(ShutdownSignalsTest, TermEndsTheProgramWhileItsDatabaseServerIsSilent)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QList<QTcpSocket *> silent; // kept open, never written to
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            silent.append(socket);
            ++connections;
        }
    });
    env.writeSettings(QString("127.0.0.1/%1:/db/x.fdb").arg(server.serverPort()));
    start(QStringLiteral(QUORIN_PROGRAM), {"1", "ADMIN", "segredo"});
    ASSERT_TRUE(quorin::test::waitUntil([&] { return connections > 0; }, 30000)) << "the program never connected";
    // Well inside the client's wait.
    quorin::test::waitUntil([] { return false; }, 1000);
    expectOneSignalEndsIt(SIGTERM);
}

// During start-up, while the connection request to the database server goes
// unanswered (the network drops it).
TEST_F(ShutdownSignalsTest, TermEndsTheProgramWhileTheNetworkDropsItsConnectionRequest)
{
    quorin::test::DroppingListener dropping;
    ASSERT_TRUE(dropping.isDropping()) << "the listener's queue never filled";
    env.writeSettings(dropping.server() + ":/db/x.fdb");
    start(QStringLiteral(QUORIN_PROGRAM), {"1", "ADMIN", "segredo"});
    ASSERT_TRUE(quorin::test::waitUntil([&] { return dropping.isAsked(); }, 30000)) << "the program never asked";
    quorin::test::waitUntil([] { return false; }, 1000);
    expectOneSignalEndsIt(SIGTERM);
}
