#include "platform/core/AbortError.h"
#include "platform/core/UserRegistry.h"
#include "platform/data/NamedConnection.h"
#include "tests/shell/ShellFixture.h"

#include <QFile>
#include <QSqlQuery>

using quorin::NamedConnection;
using quorin::UserRegistry;

namespace {

// The file of the database a connection reached.
QString connectedFile(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec("select MON$DATABASE_NAME from MON$DATABASE");
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString connectError(NamedConnection &c)
{
    try {
        c.connect();
    } catch (const quorin::UserError &e) {
        return e.text();
    }
    return {};
}

} // namespace

class ConnectionSettingsTest : public ShellFixture {};

TEST_F(ConnectionSettingsTest, NamedConnectionsFindTheirSettingsFile)
{
    const QString other = env.copyDatabase(quorin::test::Template::Schema, "other/other.fdb");
    const QString otherFolder = env.root() + "/other/";
    env.writeSettings(other, otherFolder);

    // No registry value: the file beside the program.
    {
        NamedConnection qvt("t1");
        EXPECT_EQ(NamedConnection::settingsFileLocation(), env.programFolder() + "dbxconnections.ini");
        ASSERT_EQ(connectError(qvt), "");
        EXPECT_EQ(connectedFile(qvt.database()), database);
    }
    // The registry value moves the named connections to another file.
    UserRegistry::setConnectionRegistryFile(otherFolder + "dbxconnections.ini");
    {
        NamedConnection qvt("t2");
        ASSERT_EQ(connectError(qvt), "");
        EXPECT_EQ(connectedFile(qvt.database()), other);
        EXPECT_FALSE(qvt.params().isEmpty());
    }
    // ...while the general connection still reads the file beside the program.
    createGeneralModule();
    EXPECT_EQ(connectedFile(dm_modulo->conexao()), database);

    // A registry value naming a missing file.
    UserRegistry::setConnectionRegistryFile(env.root() + "/nowhere.ini");
    {
        NamedConnection qvt("t3");
        EXPECT_EQ(connectError(qvt),
                  "Driver/Connection Registry File '" + env.root() + "/nowhere.ini' not found");
    }
    // An empty value counts as none.
    UserRegistry::setConnectionRegistryFile("");
    QFile::remove(env.programFolder() + "dbxconnections.ini");
    {
        NamedConnection qvt("t4");
        EXPECT_EQ(connectError(qvt), "Driver/Connection Registry File '" + env.programFolder()
                                         + "dbxconnections.ini' not found");
    }
}

TEST_F(ConnectionSettingsTest, ASettingsFileWithoutTheSectionFailsBothConnections)
{
    QFile ini(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[OTHER]\r\nDatabase=" + database.toUtf8() + "\r\n");
    ini.close();

    NamedConnection qvt("t5");
    EXPECT_FALSE(connectError(qvt).isEmpty());
    EXPECT_FALSE(qvt.isConnected());

    createGeneralModule(); // the start goes on after the error box
    EXPECT_FALSE(dm_modulo->isConnected());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
}

TEST_F(ConnectionSettingsTest, TheGeneralConnectionOpensAgainOnceTheSettingsAreRight)
{
    const QString later = env.root() + "/later.fdb";
    env.writeSettings(later);
    createGeneralModule();
    EXPECT_FALSE(dm_modulo->isConnected());
    EXPECT_THROW(dm_modulo->conexao(), quorin::UserError);
    // The database appears: the next use reconnects with the same parameters.
    QFile::copy(database, later);
    EXPECT_TRUE(dm_modulo->conexao().isOpen());
}
