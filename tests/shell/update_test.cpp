#include "platform/ui/ScriptedDialogs.h"
#include "shell/unt_principal.h"
#include "shell/update/Atualizador.h"
#include "shell/update/VerificaVersao.h"
#include "tests/shell/ShellFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace quorin::update;

namespace {

// A web server on loopback that answers each path as told; a path without an answer
// is left waiting.
class TestHttpServer : public QTcpServer
{
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray location; // for a redirect
        qint64 endless = 0;  // > 0: the body repeats without end, up to this many bytes
    };

    TestHttpServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        });
    }

    QString host() const { return QString("127.0.0.1:%1").arg(serverPort()); }

    QHash<QByteArray, Reply> replies;
    QList<QByteArray> requests; // the head of each request received
    qint64 bytesSent = 0;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        requests << buffer;
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        if (!replies.contains(path))
            return;
        const Reply reply = replies.value(path);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        if (reply.endless > 0) {
            // Writes the next chunk as the last one leaves, until the client hangs up.
            socket->write(head + "Connection: close\r\n\r\n");
            auto more = [this, socket, reply] {
                if (socket->state() != QAbstractSocket::ConnectedState || bytesSent >= reply.endless
                    || socket->bytesToWrite() > 0)
                    return;
                const QByteArray chunk = reply.body.repeated(64 * 1024 / reply.body.size());
                bytesSent += chunk.size();
                socket->write(chunk);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket->write(head + reply.body);
        socket->disconnectFromHost();
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
};

const QByteArray kPath = "/atualizacao/validaversao.txt";

} // namespace

TEST(UpdateCheckTest, OffersAnotherVersionOnlyWhenTheServerSaysSo)
{
    const struct {
        const char *what;
        int status;
        QByteArray body;
        bool offered;
    } cases[] = {
        {"same version", 200, "011.210021.05", false},
        {"same version with a comma", 200, "011,210021.05", false},
        {"newer version", 200, "011.300021.05", true},
        {"newer version with a comma", 200, "011,30", true},
        {"lower version", 200, "011.20", true},
        {"unreadable version", 200, "01abcd0", false},
        {"one character", 200, "0", false},
        {"two characters", 200, "01", false},
        {"empty text", 200, "", false},
        {"not found", 404, "011.30", false},
        {"server error", 500, "011.30", false},
    };
    TestHttpServer server;
    for (const auto &c : cases) {
        server.replies[kPath] = {c.status, c.body};
        EXPECT_EQ(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21), c.offered) << c.what;
    }
    ASSERT_FALSE(server.requests.isEmpty());
    const QByteArray request = server.requests.first();
    EXPECT_TRUE(request.startsWith("GET " + kPath + " HTTP/1.1\r\n")) << request.toStdString();
    for (const QByteArray header : {"Accept: text/html, */*", "User-Agent: Mozilla/5.0 (compatible; IndyLibrary)",
                                    "Content-Type: application/x-www-form-urlencoded"})
        EXPECT_TRUE(request.contains(header)) << header.toStdString();
}

// A server that never stops sending is cut off after the first few kilobytes.
TEST(UpdateCheckTest, AnEndlessReplyIsCutOffEarly)
{
    TestHttpServer server;
    server.replies[kPath] = {200, "011.30", {}, qint64(512) * 1024 * 1024};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(verificar_versao(server.host(), 20000), "1.30");
    EXPECT_TRUE(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21));
    EXPECT_LT(server.bytesSent, 32 * 1024 * 1024);
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(UpdateCheckTest, FollowsARedirect)
{
    TestHttpServer server;
    server.replies[kPath] = {302, "", "/atualizacao/v2/validaversao.txt"};
    server.replies["/atualizacao/v2/validaversao.txt"] = {200, "011.30"};
    EXPECT_TRUE(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21));
    EXPECT_EQ(server.requests.size(), 2);
}

TEST(UpdateCheckTest, AsksNothingWithoutConnectionOrServer)
{
    TestHttpServer server;
    server.replies[kPath] = {200, "011.30"};
    EXPECT_FALSE(UpdateCheck([] { return false; }, server.host()).offersOtherVersion(1.21));
    EXPECT_FALSE(UpdateCheck([] { return true; }, "").offersOtherVersion(1.21));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(UpdateCheckTest, GivesUpOnAServerThatNeverAnswers)
{
    TestHttpServer server; // no reply for the path
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_GE(timer.elapsed(), UpdateCheck::DefaultTimeLimitMs * 9 / 10);
    EXPECT_LT(timer.elapsed(), UpdateCheck::DefaultTimeLimitMs + 1500);
}

TEST(UpdateCheckTest, ReadsAVersionWithAPointOrAComma)
{
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"1.21", 1.21}, {"1,21", 1.21}, {"1.3", 1.3}, {" 1.3", 1.3}, {"2", 2.0},
        {"", std::nullopt}, {"1.2x", std::nullopt}, {"1,2.", std::nullopt}, {"abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readVersion(c.text), c.value) << c.text.toStdString();
}

class UpdaterTest : public ShellFixture
{
protected:
    void writeUpdater(const QString &script)
    {
        QFile file(env.programFolder() + "atualizador");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
};

TEST_F(UpdaterTest, StartsTheUpdaterWithTheArgumentOneAndEndsOnlyWhenTheUserAgrees)
{
    const QString started = env.root() + "/started.txt";
    writeUpdater("#!/bin/sh\necho \"$@\" > '" + started + "'\n");
    int ended = 0;

    Button1Click([&] { ++ended; });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, "ask");
    EXPECT_EQ(dialogs.shown().first().title, QString("Atenção"));
    EXPECT_EQ(dialogs.shown().first().text, QString("O sistema sera fechado para atualização. Deseja continuar ?"));
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Warning);
    EXPECT_EQ(ended, 0);

    dialogs.answer(quorin::Answer::Yes);
    Button1Click([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    auto arguments = [&] {
        QFile file(started);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(arguments(), QByteArray("1\n"), 5000);
}

TEST_F(UpdaterTest, AnUpdaterThatCannotStartIsReportedAndTheProgramGoesOn)
{
    int ended = 0;
    dialogs.answer(quorin::Answer::Yes);
    Button1Click([&] { ++ended; });
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().kind, "message");
    EXPECT_FALSE(dialogs.shown().last().text.isEmpty());
}

// The main window shows Button1 when the server configured in dbxconnections.ini
// offers another version.
TEST_F(UpdaterTest, TheMainWindowShowsTheButtonForAnotherVersion)
{
    if (!machineIsConnected())
        GTEST_SKIP() << "the machine reports no network connection";
    TestHttpServer server;
    server.replies[kPath] = {200, "011.30"};
    QFile ini(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(("\r\n[Atualizacao]\r\nServidor=" + server.host() + "\r\n").toUtf8());
    ini.close();
    EXPECT_EQ(updateServerHost(), server.host());

    installUpdateCheck();
    createGeneralModule();
    Tfrm_quorin window({"1", "ADMIN"});
    Tfrm_quorin::setUpdateCheck({});
    EXPECT_TRUE(window.Button1->isVisible());

    // Answering No leaves the program running with the button shown.
    dialogs.clear();
    window.Button1->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, "ask");
    EXPECT_TRUE(window.Button1->isVisible());
}
