#include "app/ShutdownSignals.h"

#include "platform/data/Connection.h"

#include <QMetaObject>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

sigset_t shutdownSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// A connect keeps its thread inside the database client, deaf to the close, until the
// server answers: for as long as the start waits for a silent one. After a moment's
// grace the program then ends at once, which loses nothing: its shutdown asks and
// saves nothing either.
void endWhenAConnectHoldsOn()
{
    using namespace std::chrono_literals;
    const auto grace = std::chrono::steady_clock::now() + 1s;
    while (quorin::connectInProgress()) {
        if (std::chrono::steady_clock::now() >= grace)
            _exit(0);
        std::this_thread::sleep_for(50ms);
    }
}

} // namespace

void ShutdownSignals::blockInEveryThread()
{
    const sigset_t set = shutdownSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ShutdownSignals::ShutdownSignals(std::function<void()> close, QObject *parent)
    : QObject(parent), m_close(std::move(close))
{
    m_waiter = std::thread([this] {
        const sigset_t set = shutdownSignals();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0)
                continue;
            if (m_stopping)
                return;
            QMetaObject::invokeMethod(this, [this] {
                m_received = true;
                m_close();
            }, Qt::QueuedConnection);
            endWhenAConnectHoldsOn();
        }
    });
}

ShutdownSignals::~ShutdownSignals()
{
    m_stopping = true;
    pthread_kill(m_waiter.native_handle(), SIGTERM);
    m_waiter.join();
}
