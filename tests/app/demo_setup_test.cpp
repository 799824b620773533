#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// The demo's settings file holds the database password: the set-up leaves it, like
// the key file, to its owner only, also when an earlier set-up left it readable.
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
    earlier.setPermissions(earlier.permissions() | QFile::ReadGroup | QFile::ReadOther);

    QProcess setup;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QUORIN_DRIVE_C", env.driveC());
    setup.setProcessEnvironment(environment);
    setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    setup.start(QStringLiteral(QUORIN_DEMO_SETUP), {env.programFolder()});
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(setup.exitCode(), 0);

    const QFileDevice::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString file : {"dbxconnections.ini", "quorin.key"}) {
        const QString path = env.programFolder() + file;
        ASSERT_TRUE(QFile::exists(path)) << file.toStdString();
        EXPECT_EQ(QFile::permissions(path) & groupOrOthers, 0) << file.toStdString();
    }
    QFile settings(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().startsWith("[QVT]\r\n"));
}
