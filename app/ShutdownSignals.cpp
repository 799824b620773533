#include "app/ShutdownSignals.h"

#include <QMetaObject>
#include <csignal>
#include <pthread.h>

namespace {

sigset_t shutdownSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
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
        }
    });
}

ShutdownSignals::~ShutdownSignals()
{
    m_stopping = true;
    pthread_kill(m_waiter.native_handle(), SIGTERM);
    m_waiter.join();
}
