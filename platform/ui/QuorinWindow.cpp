#include "platform/ui/QuorinWindow.h"

#include "platform/ui/BitmapButton.h"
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

// The set cancel button, else a visible Cancel-kind button: a window whose tabs each
// carry their own close button answers Escape on every tab.
QPushButton *QuorinWindow::escapeButton() const
{
    const auto usable = [](const QPushButton *b) { return b && b->isVisible() && b->isEnabled(); };
    if (usable(m_cancelButton))
        return m_cancelButton;
    for (BitmapButton *button : findChildren<BitmapButton *>()) {
        if (button->kind() == BitmapButton::Cancel && usable(button))
            return button;
    }
    return nullptr;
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
        if (QPushButton *cancel = escapeButton())
            cancel->click();
        else
            event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace quorin
