#pragma once

#include <QString>
#include <vector>

namespace quorin::test {

// A loopback listener whose accept queue is full: the system drops every further
// connection request to it unanswered, as a firewall that drops them does.
class DroppingListener
{
public:
    DroppingListener();
    ~DroppingListener();
    DroppingListener(const DroppingListener &) = delete;
    DroppingListener &operator=(const DroppingListener &) = delete;

    bool isDropping() const { return m_dropping; }
    int port() const { return m_port; }
    // "127.0.0.1/port", as a database name gives a server.
    QString server() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    // Whether some socket of this machine is still sending its request to the listener.
    bool isAsked() const;

private:
    int m_listener = -1;
    int m_port = 0;
    bool m_dropping = false;
    std::vector<int> m_queued; // connections filling the queue, never accepted
};

} // namespace quorin::test
