/*
 * An application-wide event filter watches window state changes and brings back any modal
 * top-level window that has become minimised. It never consumes an event.
 */
#include "platform/ui/ModalWindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quorin {

namespace {
class ModalWindowKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *window = qobject_cast<QWidget *>(watched);
            // showNormal is deferred to the next event-loop pass rather than run inside the state
            // change being delivered. With the window as context, the call is dropped if the
            // window is destroyed first.
            if (window && window->isWindow() && window->isModal() && window->isMinimized())
                QTimer::singleShot(0, window, [window] { window->showNormal(); });
        }
        return false;
    }
};
} // namespace

void keepModalWindowsInSight(QCoreApplication &application)
{
    // The keeper is parented to the application, which deletes it.
    application.installEventFilter(new ModalWindowKeeper(&application));
}

} // namespace quorin
