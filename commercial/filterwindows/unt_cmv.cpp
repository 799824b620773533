/*
 * Builds the profitability filter window from its registered spec and makes Label1 turn blue while
 * the mouse is over it and black when the mouse leaves.
 */
#include "commercial/filterwindows/unt_cmv.h"

#include <QEvent>
#include <QLabel>

namespace quorin::commercial {

Tfrm_cmv::Tfrm_cmv(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_cmv")), parent)
{
    findChild<QLabel *>(QStringLiteral("Label1"))->installEventFilter(this);
}

bool Tfrm_cmv::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, event->type() == QEvent::Enter ? Qt::blue : Qt::black);
        label->setPalette(palette);
    }
    // The event is always passed on, so the label still gets the hover itself.
    return FilterWindow::eventFilter(watched, event);
}

} // namespace quorin::commercial
