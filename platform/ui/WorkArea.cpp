/*
 * Sets a window to the primary screen's available geometry, then marks it maximised; with no
 * screen, only the state is set.
 */
#include "platform/ui/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorin {

void coverWorkArea(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace quorin
