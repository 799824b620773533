/*
 * Tests the update check, its HTTP reply reader, version parsing and the updater launch, all
 * against servers run inside the test. TestHttpServer answers on loopback from a table of
 * path-to-reply entries, and records each request head, the bytes it sent and the connections
 * still open, so a case sets replies, runs a check and then inspects what arrived.
 * EndlessHeadServer uses raw sockets on a thread of its own to send a header line that never ends.
 * The reader cases feed the same bytes in pieces of different sizes to show the outcome does not
 * depend on how they arrive. UpdaterTest drives the button handler through scripted dialogs and an
 * executable script written into the program folder.
 */
#include "platform/ui/ScriptedDialogs.h"
#include "shell/unt_principal.h"
#include "shell/update/Atualizador.h"
#include "shell/update/HttpGet.h"
#include "shell/update/VerificaVersao.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace quorin::update;

namespace {

// A web server on loopback that answers each path as told; a path without an answer
// is left waiting.
class TestHttpServer : public QTcpServer
{
public:
    // One canned answer; with endless at zero the body is sent once with a Content-Length and the
    // connection is closed.
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray location; // for a redirect
        qint64 endless = 0;  // > 0: the body repeats without end, up to this many bytes
    };

    TestHttpServer()
    {
        listen(QHostAddress::LocalHost);
        // Each socket is served on every readyRead, and openConnections drops only on a
        // disconnect, which lets a case check that the update check hung up.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++openConnections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { --openConnections; });
            }
        });
    }

    QString host() const { return QString("127.0.0.1:%1").arg(serverPort()); }

    QHash<QByteArray, Reply> replies;
    QList<QByteArray> requests; // the head of each request received
    qint64 bytesSent = 0;
    int openConnections = 0;

private:
    void serve(QTcpSocket *socket)
    {
        // Bytes are kept per socket until the blank line that ends the head appears, so a head
        // split across several reads is still seen whole.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        requests << buffer;
        // The path is the second space-separated word of the request line, e.g. "GET /x HTTP/1.1"
        // gives "/x".
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        // A path with no entry gets no answer and its socket stays open, which is how a server
        // that never answers is made.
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
                // A chunk goes only once nothing is left to write, so the pace follows how fast
                // the client reads; once bytesSent reaches the cap nothing more is written, having
                // overshot it by at most one chunk.
                if (socket->state() != QAbstractSocket::ConnectedState || bytesSent >= reply.endless
                    || socket->bytesToWrite() > 0)
                    return;
                // About 64 KiB of repeated body: with "011.30" (6 bytes) that is 65536 / 6 = 10922
                // copies, 65532 bytes.
                const QByteArray chunk = reply.body.repeated(64 * 1024 / reply.body.size());
                bytesSent += chunk.size();
                socket->write(chunk);
            };
            // bytesWritten fires as each write drains and calls more again for the next chunk; the
            // direct call below starts the cycle.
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

// A server elsewhere whose head never ends: after the status line, one header line
// written as fast as the client takes it, from a thread of its own, until the client
// hangs up.
class EndlessHeadServer
{
public:
    // Binding to port 0 lets the system choose a free port, which getsockname reads back; the
    // serving thread starts last, once m_port is set.
    EndlessHeadServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    // m_stop must be set before the join, because the thread leaves its loops only when it sees
    // it, within one 50 ms poll.
    ~EndlessHeadServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    QString host() const { return QString("127.0.0.1:%1").arg(m_port); }
    qint64 bytesSent() const { return m_sent; }
    bool clientGone() const { return m_clientGone; }

private:
    // Every wait is short, so that the thread sees m_stop.
    bool ready(int fd, short events)
    {
        pollfd p{fd, events, 0};
        // False on a timeout as well as on an error, so callers simply poll again.
        return ::poll(&p, 1, 50) > 0;
    }

    void serve()
    {
        // Polls for the one connection until it arrives or the destructor asks to stop.
        while (!m_stop && !ready(m_listener, POLLIN)) {
        }
        if (m_stop)
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        char request[4096];
        while (!m_stop && !ready(client, POLLIN)) {
        }
        ::recv(client, request, sizeof request, 0);
        // The status line and the start of one header go out once; the filler after it never has a
        // line end, so the head never completes.
        const QByteArray head = "HTTP/1.1 200 OK\r\nX-Filler: ";
        ::send(client, head.constData(), head.size(), MSG_NOSIGNAL);
        const QByteArray chunk(64 * 1024, 'a');
        while (!m_stop) {
            if (!ready(client, POLLOUT))
                continue;
            // MSG_DONTWAIT keeps a full buffer from blocking past a stop request, and MSG_NOSIGNAL
            // turns a hang-up into an error return instead of SIGPIPE.
            const ssize_t sent = ::send(client, chunk.constData(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // EAGAIN only means the client's buffer is full; any other error is taken as the
            // client having hung up.
            if (sent < 0 && errno != EAGAIN) {
                m_clientGone = true;
                break;
            }
            // A failed send returns -1, which must not lower the count.
            m_sent += std::max<ssize_t>(sent, 0);
        }
        ::close(client);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_clientGone = false;
    // These are atomic because the test thread reads them while the serving thread writes them.
    std::atomic<qint64> m_sent = 0;
};

const QByteArray kPath = "/atualizacao/validaversao.txt";

// CPU time this process has used, in milliseconds.
double cpuTimeMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    // User plus system time, so work done in the kernel counts too; e.g. a timeval of 1 s and
    // 250000 µs gives 1250 ms.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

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
    // One server serves every case; each case replaces the reply for the path before a fresh check
    // against installed version 1.21. Any readable version other than that is offered, the lower
    // one included, while unreadable text, an empty body or a non-200 status offers nothing.
    for (const auto &c : cases) {
        server.replies[kPath] = {c.status, c.body};
        EXPECT_EQ(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21), c.offered) << c.what;
    }
    ASSERT_FALSE(server.requests.isEmpty());
    // The first request's head shows the request line and the headers the check sends.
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
    // The body repeats for up to 512 MiB; both calls together must stop reading far sooner, within
    // 32 MiB and 10 seconds.
    server.replies[kPath] = {200, "011.30", {}, qint64(512) * 1024 * 1024};
    QElapsedTimer timer;
    timer.start();
    // The version still comes from the first bytes: "011.30" reads as "1.30".
    EXPECT_EQ(verificar_versao(server.host(), 20000), "1.30");
    EXPECT_TRUE(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21));
    EXPECT_LT(server.bytesSent, 32 * 1024 * 1024);
    EXPECT_LT(timer.elapsed(), 10000);
}

// A server whose head never ends, in one endless header line, is let go: the check
// gives up, closes the connection, and then the process does no more work for it.
TEST(UpdateCheckTest, AHeadThatNeverEndsIsLetGo)
{
    EndlessHeadServer server;
    QElapsedTimer timer;
    timer.start();
    // A 1500 ms limit is passed, and the whole check must end within one second beyond it.
    EXPECT_FALSE(UpdateCheck([] { return true; }, server.host(), 1500).offersOtherVersion(1.21));
    EXPECT_LT(timer.elapsed(), 2500);
    // The server learns the client left only when a send fails, so this waits up to a second for
    // that.
    EXPECT_TRUE(quorin::test::waitUntil([&] { return server.clientGone(); }, 1000)) << "the connection was left open";

    // With the connection gone, a further second must cost under 200 ms of CPU time and no more
    // bytes, so nothing is still reading or looping for the check.
    const qint64 sent = server.bytesSent();
    const double cpu = cpuTimeMs();
    QTest::qWait(1000);
    EXPECT_LT(cpuTimeMs() - cpu, 200.0) << "CPU time spent in the second after the check";
    EXPECT_EQ(server.bytesSent(), sent);
}

TEST(UpdateCheckTest, FollowsARedirect)
{
    TestHttpServer server;
    // The Location is a relative path; two requests show the first path was asked and then the one
    // it names.
    server.replies[kPath] = {302, "", "/atualizacao/v2/validaversao.txt"};
    server.replies["/atualizacao/v2/validaversao.txt"] = {200, "011.30"};
    EXPECT_TRUE(UpdateCheck([] { return true; }, server.host()).offersOtherVersion(1.21));
    EXPECT_EQ(server.requests.size(), 2);
}

TEST(UpdateCheckTest, AsksNothingWithoutConnectionOrServer)
{
    TestHttpServer server;
    server.replies[kPath] = {200, "011.30"};
    // A connection test that says false, and an empty host, each give false without contacting the
    // server.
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
    // Exactly one request, so the check does not retry.
    EXPECT_EQ(server.requests.size(), 1);
    // The check waits out about its own time limit, at least 90% of it and less than the limit
    // plus 1.5 s.
    EXPECT_GE(timer.elapsed(), UpdateCheck::DefaultTimeLimitMs * 9 / 10);
    EXPECT_LT(timer.elapsed(), UpdateCheck::DefaultTimeLimitMs + 1500);
    // and hangs up.
    EXPECT_TRUE(quorin::test::waitUntil([&] { return server.openConnections == 0; }, 1000))
        << "the connection was left open";
}

// Whatever pieces the bytes arrive in, the reader takes the same head and body, stops
// at its bounds and refuses what is not an HTTP answer.
TEST(HttpResponseReaderTest, ReadsHeadAndBodyWithinBounds)
{
    enum Outcome { Finished, Failed, Reading };
    // One header line longer than HeadLimit on its own, so the head exceeds the limit whatever
    // else it holds.
    const QByteArray longHead = "HTTP/1.1 200 OK\r\nX-Filler: " + QByteArray(HttpResponseReader::HeadLimit, 'a');
    const struct {
        const char *what;
        QByteArray bytes;
        bool closed; // the server hangs up after the bytes
        Outcome outcome;
        // Status stays 0 when no head could be read; a failure after the head keeps the status
        // read, as the bad length and bad chunk size cases show.
        int status;
        QByteArray body;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n011.30 and more", false, Finished, 200, "011.30"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n011\r\n3;x=y\r\n.30\r\n0\r\n\r\n",
         false, Finished, 200, "011.30"},
        {"until close, still open", "HTTP/1.0 200 OK\r\n\r\n011.30", false, Reading, 200, "011.30"},
        {"until close", "HTTP/1.0 200 OK\r\n\r\n011.30", true, Finished, 200, "011.30"},
        {"body over the bound", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(100, 'x'), false, Finished, 200, "xxxxxxxx"},
        {"chunk over the bound", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n64\r\n" + QByteArray(100, 'x'),
         false, Finished, 200, "xxxxxxxx"},
        {"redirect", "HTTP/1.1 302 Found\r\nlocation: /v2\r\n\r\n", false, Finished, 302, ""},
        {"head over the bound", longHead, false, Failed, 0, ""},
        {"hung up in the head", "HTTP/1.1 200 OK\r\nContent-Le", true, Failed, 0, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, Failed, 0, ""},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n011.30", false, Failed, 200, ""},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n011", false, Failed, 200, ""},
    };
    for (const auto &c : cases) {
        // Each case is fed one byte at a time, in 7-byte pieces and whole, and must give the same
        // outcome each way.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), c.bytes.size()}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            // A body bound of 8: the cases over the bound expect eight x's and a finished read,
            // not a failure.
            HttpResponseReader reader(8);
            for (qsizetype at = 0; at < c.bytes.size(); at += piece)
                reader.feed(c.bytes.mid(at, piece));
            if (c.closed)
                reader.closed();
            EXPECT_EQ(reader.finished(), c.outcome == Finished);
            EXPECT_EQ(reader.failed(), c.outcome == Failed);
            EXPECT_EQ(reader.status(), c.status);
            // A failed read's body is not compared.
            if (c.outcome != Failed)
                EXPECT_EQ(reader.body(), c.body);
        }
    }
    HttpResponseReader redirect(8);
    redirect.feed("HTTP/1.1 301 Moved\r\nLocation: http://outro/v\r\n\r\n");
    // Header names are matched without regard to case, as with "location" in the redirect case
    // above.
    EXPECT_EQ(redirect.header("LOCATION"), "http://outro/v");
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
    // Both a point and a comma work as the decimal mark and a leading space is allowed, but
    // trailing text, a second mark, nan and inf give no value.
    for (const auto &c : cases)
        EXPECT_EQ(readVersion(c.text), c.value) << c.text.toStdString();
}

class UpdaterTest : public ShellFixture
{
protected:
    void writeUpdater(const QString &script)
    {
        // The button handler starts a program of this name from the program folder, so the script
        // is written there and given the owner's execute bit.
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
    // The script writes its arguments to started.txt, showing both that it ran and with what.
    writeUpdater("#!/bin/sh\necho \"$@\" > '" + started + "'\n");
    int ended = 0;

    // The first click, with no answer scripted yet, must only ask; ended stays 0.
    Button1Click([&] { ++ended; });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, "ask");
    EXPECT_EQ(dialogs.shown().first().title, QString("Atenção"));
    EXPECT_EQ(dialogs.shown().first().text, QString("O sistema sera fechado para atualização. Deseja continuar ?"));
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Warning);
    EXPECT_EQ(ended, 0);

    // After Yes the handler calls the ending callback once and starts the updater.
    dialogs.answer(quorin::Answer::Yes);
    Button1Click([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    auto arguments = [&] {
        QFile file(started);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The updater runs as a separate process, so its file is polled for up to 5 s; echo of the
    // single argument 1 writes "1\n".
    EXPECT_TRUE(quorin::test::waitUntil([&] { return arguments() == "1\n"; }, 5000)) << arguments().toStdString();
}

TEST_F(UpdaterTest, AnUpdaterThatCannotStartIsReportedAndTheProgramGoesOn)
{
    // No script is written here, so the updater cannot start.
    int ended = 0;
    dialogs.answer(quorin::Answer::Yes);
    Button1Click([&] { ++ended; });
    EXPECT_EQ(ended, 0);
    // The question plus one message reporting the failure, while ended stays 0 and the program
    // goes on.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().kind, "message");
    EXPECT_FALSE(dialogs.shown().last().text.isEmpty());
}

// The main window shows Button1 when the server configured in dbxconnections.ini
// offers another version.
TEST_F(UpdaterTest, TheMainWindowShowsTheButtonForAnotherVersion)
{
    // The update check asks nothing when the connection test is false, so without a connection the
    // button could not appear.
    if (!machineIsConnected())
        GTEST_SKIP() << "the machine reports no network connection";
    TestHttpServer server;
    server.replies[kPath] = {200, "011.30"};
    QFile ini(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // CRLF line ends and a leading blank line start the new section on its own line whatever the
    // file ended with.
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
