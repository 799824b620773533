#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QFileDevice::Permissions GroupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Leaves a file readable by all, as a copy or a loose umask may.
void openToAll(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

// The demo's settings file holds the database password and the key file signs its
// users: the set-up leaves both to their owner only after every run, also when an
// earlier run or another tool left them readable by all.
TEST(DemoSetupTest, TheSettingsAndTheKeyAreForTheirOwnerOnly)
{
    quorin::test::TestEnvironment env;
    // An existing demo database is kept, so the set-up does not build one.
    const QString database = env.driveC() + "/QVT/Banco/QVT.GDB";
    QDir().mkpath(env.driveC() + "/QVT/Banco");
    ASSERT_TRUE(QFile::rename(env.copyDatabase(), database));
    QFile earlier(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    openToAll(earlier.fileName());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QUORIN_DRIVE_C", env.driveC());
    const QStringList files{"dbxconnections.ini", "quorin.key"};
    // The first run makes the key; the second finds both files there, open to all.
    for (const char *run : {"first run", "second run"}) {
        SCOPED_TRACE(run);
        QProcess setup;
        setup.setProcessEnvironment(environment);
        setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        setup.start(QStringLiteral(QUORIN_DEMO_SETUP), {env.programFolder()});
        ASSERT_TRUE(setup.waitForFinished(60000));
        ASSERT_EQ(setup.exitCode(), 0);

        for (const QString &file : files) {
            const QString path = env.programFolder() + file;
            ASSERT_TRUE(QFile::exists(path)) << file.toStdString();
            EXPECT_EQ(QFile::permissions(path) & GroupOrOthers, 0) << file.toStdString();
            openToAll(path);
        }
    }
    QFile settings(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().startsWith("[QVT]\r\n"));
}
