#include "platform/ui/QuorinWindow.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QPushButton>

namespace quorin {

QuorinWindow::QuorinWindow(QWidget *parent)
    : QDialog(parent)
{
    // Only a close button: a minimised modal window would leave the program blocked.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
}

int QuorinWindow::showModal()
{
    return DialogService::current().execModal(this);
}

void QuorinWindow::showEvent(QShowEvent *event)
{
    // The window keeps the size it opens with (its layout's, or the one it set):
    // stretching a window does not rearrange its fields.
    if (!event->spontaneous()) {
        // Wide enough for its caption beside the frame's buttons.
        const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + 120;
        setFixedSize(std::max(width(), captionWidth), height());
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

void QuorinWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled())
            m_defaultButton->click();
        else
            event->ignore();
        return;
    case Qt::Key_Escape:
        if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled())
            m_cancelButton->click();
        else
            event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace quorin
