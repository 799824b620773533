#include "platform/ui/EnterNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace quorin {

namespace {
QPointer<EnterNavigation> g_instance;

QWidget *nextTabStop(QWidget *from)
{
    QWidget *window = from->window();
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled() && !w->focusProxy())
            return w;
    }
    return nullptr;
}
} // namespace

void EnterNavigation::install(QObject *owner)
{
    if (g_instance || !qApp)
        return;
    g_instance = new EnterNavigation(owner ? owner : qApp);
    qApp->installEventFilter(g_instance);
}

bool EnterNavigation::isInstalled()
{
    return g_instance != nullptr;
}

bool EnterNavigation::movesFocusFrom(const QWidget *focused)
{
    if (!focused)
        return false;
    if (qobject_cast<const QPushButton *>(focused) || qobject_cast<const QProgressBar *>(focused)
        || qobject_cast<const QTextEdit *>(focused) || qobject_cast<const QPlainTextEdit *>(focused)
        || qobject_cast<const QAbstractItemView *>(focused))
        return false;
    return !qobject_cast<const QMessageBox *>(QApplication::activeWindow())
        && !qobject_cast<const QMessageBox *>(focused->window());
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QWidget *focused = QApplication::focusWidget();
    // A key event is offered to the filter again as it propagates to the parents:
    // act only on its first delivery, to the focused control itself.
    if (watched != focused)
        return false;
    // A focused button is pressed, as by Space, whether or not its dialog made it an
    // automatic default; the key goes no further, so the window's default button does
    // not act over it.
    if (auto *button = qobject_cast<QPushButton *>(focused)) {
        button->click();
        return true;
    }
    if (!movesFocusFrom(focused))
        return false;
    if (QWidget *next = nextTabStop(focused)) {
        // Qt shows the focus mark only after a focus move by the keyboard's own Tab:
        // a control reached by Enter is marked as one reached by Tab, so the clerk sees
        // which button the next Enter presses.
        next->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        next->setFocus(Qt::TabFocusReason);
        // A control that refused to be left has taken the focus back and told the clerk
        // why: the key goes no further, so the window's default button does not act on it.
        if (QApplication::focusWidget() == focused)
            return true;
    }
    return false;
}

} // namespace quorin
