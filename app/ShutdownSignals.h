#pragma once

#include <QObject>
#include <functional>
#include <atomic>
#include <thread>

// SIGTERM and SIGINT end the program as closing it from its own window does. The
// embedded database engine installs handlers of its own for both, and a handler
// that runs on one of the engine's threads breaks its waits; so both signals are
// blocked in every thread from the first line of main(), before the engine starts
// any, and one thread of ours takes them with sigwait() and asks the event loop to
// close; or ends the program itself when a connect holds the event loop's thread.
class ShutdownSignals : public QObject
{
    Q_OBJECT
public:
    // Blocks both signals in the calling thread and so in every thread it starts.
    static void blockInEveryThread();

    explicit ShutdownSignals(std::function<void()> close, QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // Whether close has run.
    bool received() const { return m_received; }

private:
    std::function<void()> m_close;
    std::thread m_waiter;
    std::atomic<bool> m_stopping = false;
    bool m_received = false;
};
