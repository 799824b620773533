#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <memory>

struct addrinfo;

namespace quorin {

// The stream addresses of a host and port (a number or a service name).
struct HostAddresses {
    enum class Outcome { Found, NotFound, NameServiceFailed, UnknownService, TimedOut };
    Outcome outcome = Outcome::NotFound;
    std::shared_ptr<const addrinfo> list; // when found
};

// Looks the host up on a thread of its own, so that the wait ends at the deadline
// whatever the name service does; a lookup given up on finishes unseen.
HostAddresses lookUpHost(const QByteArray &host, const QByteArray &port, const QDeadlineTimer &deadline);

} // namespace quorin
