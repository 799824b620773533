#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/UserStore.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace quorin::access;

namespace {

// Whether the process holds the file open (the embedded engine then is loaded).
bool holdsOpen(qint64 pid, const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

} // namespace

// The installed program, logged in as ADMIN on its own database, is told to stop by
// SIGTERM or SIGINT: it closes as from its own window and exits normally.
TEST(ShutdownSignalsTest, TermAndIntCloseTheProgramCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        quorin::test::TestEnvironment env;
        const QString database = env.copyDatabase();
        env.writeSettings(database);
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
        QDir().mkpath(env.driveC() + "/QVT/Executavel");
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(env.driveC() + "/QVT/Executavel/logo.bmp", "BMP");
        const QString program = env.programFolder() + "quorin";
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_PROGRAM), program));

        QProcess quorin;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORIN_DRIVE_C", env.driveC());
        environment.insert("HOME", env.root());
        environment.insert("XDG_CONFIG_HOME", env.root() + "/config");
        quorin.setProcessEnvironment(environment);
        quorin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        quorin.start(program, {"1", "ADMIN", "segredo"});
        ASSERT_TRUE(quorin.waitForStarted());

        QElapsedTimer timer;
        timer.start();
        while (!holdsOpen(quorin.processId(), database) && quorin.state() == QProcess::Running
               && timer.elapsed() < 30000)
            QThread::msleep(50);
        ASSERT_EQ(quorin.state(), QProcess::Running) << "the program ended by itself";
        ASSERT_TRUE(holdsOpen(quorin.processId(), database)) << "the program never opened its database";

        // The engine is loaded; until the program's own handlers are in place a signal
        // may reach the engine's, so it is sent again until the program ends (or not).
        timer.restart();
        while (quorin.state() == QProcess::Running && timer.elapsed() < 15000) {
            ::kill(pid_t(quorin.processId()), signal);
            quorin.waitForFinished(500);
        }
        ASSERT_EQ(quorin.state(), QProcess::NotRunning) << "the program did not end";
        EXPECT_EQ(quorin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quorin.exitCode(), 0);

        // Its database is left closed: this process can open it.
        QSqlDatabase db = quorin::test::TestEnvironment::open("after", database);
        EXPECT_TRUE(db.isOpen());
        db.close();
        db = {};
        QSqlDatabase::removeDatabase("after");
    }
}
