#include "platform/data/ServerAnswer.h"

#include <gtest/gtest.h>

// Only a database on a server is checked for an answer before it is opened; a file
// this process opens itself never is, whatever colons or slashes its path holds.
TEST(ServerAnswerTest, TheServerOfADatabaseName)
{
    const struct {
        const char *database;
        const char *server; // empty: a local file
    } cases[] = {
        {"127.0.0.1/18202:/db/x.fdb", "127.0.0.1/18202"},
        {"servidor:C:\\QVT\\Banco\\QVT.GDB", "servidor"},
        {"localhost:/var/lib/firebird/qvt.fdb", "localhost"},
        {"inet://servidor:3051/qvt", "servidor:3051"},
        {"INET4://10.0.0.5/qvt", "10.0.0.5"},
        {"/home/qvt/Banco/QVT.GDB", ""},
        {"/home/qvt/cópia 10:30/QVT.GDB", ""},
        {"C:\\QVT\\Banco\\QVT.GDB", ""},
        {"QVT.GDB", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quorin::serverOf(QString::fromUtf8(c.database)), QString::fromUtf8(c.server)) << c.database;
}

// The host and port a server is reached at before the client attaches: Firebird's
// port when the name gives none, a service name kept for the system to look up.
TEST(ServerAnswerTest, TheHostAndPortOfAServer)
{
    const struct {
        const char *server;
        const char *host;
        const char *port;
    } cases[] = {
        {"servidor", "servidor", "3050"},
        {"127.0.0.1/18202", "127.0.0.1", "18202"},
        {"servidor/gds_db", "servidor", "gds_db"},
        {"servidor:3051", "servidor", "3051"},
        {"10.0.0.5", "10.0.0.5", "3050"},
        {"[::1]:3051", "::1", "3051"},
        {"[fe80::1]/3052", "fe80::1", "3052"},
        {"[::1]", "::1", "3050"},
        {"::1", "::1", "3050"},
    };
    for (const auto &c : cases) {
        const quorin::ServerAddress address = quorin::serverAddress(c.server);
        EXPECT_EQ(address.host, c.host) << c.server;
        EXPECT_EQ(address.port, c.port) << c.server;
    }
}
