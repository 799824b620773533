/*
 * Builds a scratch installation for one test inside a QTemporaryDir. The constructor creates drive
 * C and the program folder, points QUORIN_DRIVE_C and user-scope INI settings into the scratch
 * folder and registers the program folder; the destructor undoes the environment change. Databases
 * are copied from template files found through QUORIN_TEST_DB_DIR. Failures go through
 * ADD_FAILURE, so the test goes on and can still report later checks.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/core/WindowsPath.h"
#include "platform/data/Connection.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <gtest/gtest.h>

namespace quorin::test {

namespace {
const QString kPassword = QStringLiteral("qvttest01");

QString templatePath(Template kind)
{
    const QString dir = qEnvironmentVariable("QUORIN_TEST_DB_DIR");
    return dir + (kind == Template::Schema ? QStringLiteral("/schema.fdb")
                                           : QStringLiteral("/demo.fdb"));
}
} // namespace

// The previous value is read in the initializer, before the body's qputenv overwrites it, so the
// destructor can put it back.
TestEnvironment::TestEnvironment()
    : m_previousDrive(qgetenv("QUORIN_DRIVE_C"))
{
    QDir().mkpath(driveC());
    QDir().mkpath(programFolder());
    qputenv("QUORIN_DRIVE_C", driveC().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/settings"));
    setProgramFolder(programFolder());
}

TestEnvironment::~TestEnvironment()
{
    setProgramFolder(QString());
    // An empty previous value counts as unset, so a variable that was set but empty is removed
    // afterwards rather than restored.
    if (m_previousDrive.isEmpty())
        qunsetenv("QUORIN_DRIVE_C");
    else
        qputenv("QUORIN_DRIVE_C", m_previousDrive);
}

QString TestEnvironment::driveC() const
{
    return m_dir.path() + QStringLiteral("/C");
}

QString TestEnvironment::programFolder() const
{
    return m_dir.path() + QStringLiteral("/program/");
}

QString TestEnvironment::copyDatabase(Template kind, const QString &name)
{
    const QString source = templatePath(kind);
    // Without a name, the copies are numbered db1.fdb, db2.fdb and so on through m_copies. A given
    // name may contain subfolders, which the next line creates.
    const QString target = m_dir.path() + QLatin1Char('/')
        + (name.isEmpty() ? QStringLiteral("db%1.fdb").arg(++m_copies) : name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite, so copying twice to the same name fails here. The failure is
    // non-fatal and the path is still returned.
    if (!QFile::copy(source, target))
        ADD_FAILURE() << "cannot copy the test database " << source.toStdString()
                      << " (set QUORIN_TEST_DB_DIR; ctest creates it)";
    // Owner read and write are set so that a read-only template still gives a copy the engine can
    // write to.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TestEnvironment::writeSettings(const QString &database, const QString &folder,
                                    const QString &extraLines)
{
    // The folder is joined straight to the file name, so a given folder needs a trailing '/', like
    // programFolder().
    QFile ini((folder.isEmpty() ? programFolder() : folder) + QStringLiteral("dbxconnections.ini"));
    QDir().mkpath(QFileInfo(ini).absolutePath());
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Lines end in CRLF. extraLines is appended as it is, so each extra line must carry its own
    // "\r\n".
    ini.write(QStringLiteral("[QVT]\r\nDriverName=Interbase\r\nDatabase=%1\r\nUser_Name=SYSDBA\r\n"
                             "Password=%2\r\nSQLDialect=3\r\n%3")
                  .arg(database, kPassword, extraLines).toUtf8());
}

void TestEnvironment::writeLogo() const
{
    const QString folder = driveC() + QStringLiteral("/QVT/Executavel");
    QDir().mkpath(folder);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    logo.save(folder + QStringLiteral("/logo.bmp"), "BMP");
}

QSqlDatabase TestEnvironment::open(const QString &connectionName, const QString &database)
{
    ConnectionParams params;
    params.database = database;
    params.password = kPassword;
    QSqlDatabase db = addFirebirdConnection(connectionName, params);
    // A failed open is only recorded, and the unopened handle is still returned.
    if (!db.open())
        ADD_FAILURE() << db.lastError().text().toStdString();
    return db;
}

} // namespace quorin::test
