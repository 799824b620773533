#pragma once

#include <QApplication>
#include <functional>

namespace quorin {

// Runs an action the way an event handler runs: the silent abort ends it quietly,
// any other error is shown in the standard error box (its text, the application
// title, the error icon). Returns false when the action did not complete.
bool runGuarded(const std::function<void()> &action);

// Wraps a slot (its signal's arguments are dropped) so that its errors reach the
// guard instead of the event loop.
template <typename F>
auto guarded(F f)
{
    return [f = std::move(f)](auto &&...) { runGuarded(f); };
}

// The message that an error carries, for the error box.
QString errorText(const std::exception &e);

// The application object: any error that escapes a handler reaches the guard.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace quorin
