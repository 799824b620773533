#include "platform/ui/FieldExit.h"

#include "platform/ui/QuorinWindow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace quorin {

namespace {

class FieldExitFilter : public QObject
{
public:
    FieldExitFilter(QWidget *control, std::function<void()> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || m_running)
            return false;
        const auto *focusOut = static_cast<QFocusEvent *>(event);
        const Qt::FocusReason reason = focusOut->reason();
        // Another window (a message box, a pop-up) took the focus: the field is not left.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The clerk gives the window up: a check would hold it open with its message.
        if (QuorinWindow::leftToGiveUp(static_cast<QWidget *>(watched), focusOut))
            return false;
        m_running = true;
        struct Reset {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_running};
        m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_running = false;
};

} // namespace

void onFieldExit(QWidget *control, std::function<void()> handler)
{
    new FieldExitFilter(control, std::move(handler));
}

} // namespace quorin
