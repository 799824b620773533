/*
 * Resolves a host and port to stream addresses on a detached thread, while the caller waits on a
 * condition variable until the deadline. Both sides share one Lookup through shared_ptr, so the
 * thread can still write its result after the caller has returned TimedOut.
 */
#include "platform/data/HostLookup.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace quorin {

namespace {

// Shared by the waiting thread and the lookup, which may outlive the wait.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int result = 0;
    std::shared_ptr<const addrinfo> list;
};

} // namespace

HostAddresses lookUpHost(const QByteArray &host, const QByteArray &port, const QDeadlineTimer &deadline)
{
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host, port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const int result = getaddrinfo(host.constData(), port.constData(), &hints, &found);
        const std::lock_guard lock(lookup->mutex);
        lookup->result = result;
        if (result == 0)
            lookup->list = std::shared_ptr<const addrinfo>(found, [](const addrinfo *list) {
                freeaddrinfo(const_cast<addrinfo *>(list));
            });
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();

    std::unique_lock lock(lookup->mutex);
    // The predicate makes a notify that came before the wait, or a spurious wake, end the wait
    // correctly; false means the deadline passed first.
    if (!lookup->finished.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                     [&] { return lookup->done; }))
        return {HostAddresses::Outcome::TimedOut, {}};
    switch (lookup->result) {
    case 0:
        return {HostAddresses::Outcome::Found, lookup->list};
    case EAI_AGAIN:
    case EAI_FAIL:
        return {HostAddresses::Outcome::NameServiceFailed, {}};
    case EAI_SERVICE:
        return {HostAddresses::Outcome::UnknownService, {}};
    default:
        return {HostAddresses::Outcome::NotFound, {}};
    }
}

} // namespace quorin
