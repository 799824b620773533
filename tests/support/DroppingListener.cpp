/*
 * Builds a loopback listener that stops answering connection requests, by filling its accept queue
 * with connections it never accepts, and reads the kernel's TCP table to see whether anyone is
 * still trying to connect. The queued client sockets live until the destructor closes them with
 * the listener.
 */
#include "tests/support/DroppingListener.h"

#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorin::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

DroppingListener::DroppingListener()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port, read back by getsockname; on any failure m_port
    // stays 0 and nothing is queued.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0
        || ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Connections go into the queue until one is left waiting: the queue is then full.
    for (int i = 0; i < 16 && !m_dropping; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        m_queued.push_back(client);
        const sockaddr_in target = loopback(m_port);
        if (::connect(client, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
            continue;
        pollfd connecting{client, POLLOUT, 0};
        // A connect still pending after 300 ms got no answer, so the queue is full; that socket is
        // kept in m_queued too.
        m_dropping = ::poll(&connecting, 1, 300) == 0;
    }
}

DroppingListener::~DroppingListener()
{
    for (const int client : m_queued)
        ::close(client);
    if (m_listener >= 0)
        ::close(m_listener);
}

bool DroppingListener::isAsked() const
{
    // Sockets in SYN_SENT (state 02) towards the listener's port, besides the one of ours.
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // The port as /proc/net/tcp writes it, four uppercase hex digits, e.g. 8080 gives "1F90".
    const QByteArray target = QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0');
    int asking = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[2].endsWith(':' + target) && fields[3] == "02")
            ++asking;
    }
    // More than one, because the last socket the constructor queued is itself still waiting.
    return asking > 1;
}

} // namespace quorin::test
