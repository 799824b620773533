/*
 * Turns exceptions that escape actions and event delivery into error boxes. runGuarded catches
 * them, errorText picks the message, and GuardedApplication::notify wraps every event dispatch in
 * runGuarded.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/core/AbortError.h"
#include "platform/ui/DialogService.h"

namespace quorin {

QString errorText(const std::exception &e)
{
    if (const auto *user = dynamic_cast<const UserError *>(&e))
        return user->text();
    return QString::fromUtf8(e.what());
}

bool runGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const AbortError &) {
    } catch (const std::exception &e) {
        showError(errorText(e));
    }
    return false;
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    // If the handler throws, result stays false, so the event counts as unhandled.
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace quorin
