#include "platform/ui/QuorinWindow.h"

#include "platform/core/AbortError.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace quorin {

namespace {

// A button's Alt shortcut reaches the button alone, while the focus stays in the control
// being edited: the button would act on what that control holds from before the typing.
// An Alt chord that pressed no button (none has its letter, or that button is disabled)
// types nothing into the field it reaches. One watcher for the program sees every button
// and field of every window, wherever and whenever it was made.
class ButtonShortcuts : public QObject
{
public:
    static void install()
    {
        static ButtonShortcuts *watcher = nullptr;
        if (watcher || !qApp)
            return;
        watcher = new ButtonShortcuts(qApp);
        qApp->installEventFilter(watcher);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return isStrayAltChord(watched, static_cast<QKeyEvent *>(event));
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        auto *frame = button ? qobject_cast<QuorinWindow *>(button->window()) : nullptr;
        return frame && !frame->leaveFor(button);
    }

private:
    using QObject::QObject;

    // A chord with Alt, AltGr aside: AltGr comes as Ctrl+Alt from Windows keyboards and
    // without Alt from X11, and types its character.
    static bool isStrayAltChord(QObject *watched, const QKeyEvent *key)
    {
        const Qt::KeyboardModifiers chord = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
        return chord == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint()
            && watched == QApplication::focusWidget() && QuorinWindow::takesTyping(QApplication::focusWidget());
    }
};

} // namespace

QuorinWindow::QuorinWindow(QWidget *parent)
    : QDialog(parent)
{
    // Only a close button: a minimised modal window would leave the program blocked.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ButtonShortcuts::install();
}

int QuorinWindow::showModal()
{
    return DialogService::current().execModal(this);
}

void QuorinWindow::showEvent(QShowEvent *event)
{
    // The window keeps the size it opens with (its layout's, or the one it set):
    // stretching a window does not rearrange its fields.
    if (!event->spontaneous())
        setFixedSize(openingSize());
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const QWidget *placed = focusWidget();
    runGuarded([this] { FormShow(); });
    if (!m_shownBefore) {
        m_shownBefore = true;
        placeInitialFocus(placed);
        for (QTabWidget *tabs : findChildren<QTabWidget *>()) {
            connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] { focusShownTab(tabs); });
            tabs->tabBar()->installEventFilter(this);
        }
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (givesUp(button))
                connect(button, &QPushButton::pressed, this, &QuorinWindow::givingUp, Qt::UniqueConnection);
        }
    }
}

// A click on another page's tab leaves the control being edited on this one first: a
// control that refuses to be left (a date that does not exist) keeps its page shown.
bool QuorinWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *bar = qobject_cast<QTabBar *>(watched);
        const auto *tabs = bar ? qobject_cast<QTabWidget *>(bar->parentWidget()) : nullptr;
        const int clicked = bar ? bar->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint()) : -1;
        if (tabs && clicked >= 0 && clicked != bar->currentIndex() && !leavePage(tabs))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool QuorinWindow::leavePage(const QTabWidget *tabs)
{
    const QWidget *page = tabs->currentWidget();
    if (!page || !page->isAncestorOf(focusWidget()))
        return true;
    tabs->tabBar()->setFocus(Qt::MouseFocusReason);
    return !page->isAncestorOf(focusWidget());
}

QSize QuorinWindow::openingSize() const
{
    // Wide enough for its caption, in the frame's bold, beside the frame's icon and
    // close button.
    QFont captionFont = font();
    captionFont.setBold(true);
    const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + 120;
    QSize size(std::max(width(), captionWidth), height());
    // Within the screen's work area, the frame's title bar and borders included.
    if (const QScreen *shownOn = screen())
        size = size.boundedTo(shownOn->availableGeometry().size() - QSize(10, 40));
    return size;
}

void QuorinWindow::placeInitialFocus(const QWidget *placedBefore)
{
    if (QWidget *placed = focusWidget(); placed && placed != placedBefore && placed->isEnabled())
        return; // the show handler's choice
    if (QWidget *first = firstInputField(this))
        first->setFocus(Qt::OtherFocusReason);
}

// A tab shown takes the focus to its first input field unless the focus is on the tab
// already; a focus left on a button below the tabs (after a save) would take the typing
// meant for the tab.
void QuorinWindow::focusShownTab(QTabWidget *tabs)
{
    QWidget *page = tabs->currentWidget();
    if (!page || !isVisible() || page->isAncestorOf(focusWidget()))
        return;
    focusPageStart(tabs);
}

void QuorinWindow::focusPageStart(QTabWidget *tabs)
{
    QWidget *page = tabs->currentWidget();
    QWidget *first = page ? firstInputField(page) : nullptr;
    if (!first)
        return;
    first->setFocus(Qt::TabFocusReason);
    // Selected as a Tab into it selects it, also when the window gets the focus back
    // only after a message closes: the next number typed replaces the last one.
    if (auto *edit = qobject_cast<QLineEdit *>(first))
        edit->selectAll();
}

QWidget *QuorinWindow::firstInputField(QWidget *within) const
{
    for (QWidget *w = within->nextInFocusChain(); w && w != within; w = w->nextInFocusChain()) {
        if (takesTyping(w) && w->window() == this && (within == this || within->isAncestorOf(w))
            && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void QuorinWindow::refuse(QWidget *field, const QString &message)
{
    // In the field before the box opens: the box gives the focus back to it.
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    showError(message);
    throw AbortError();
}

bool QuorinWindow::takesTyping(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return !edit->isReadOnly();
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(control))
        return !box->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return !text->isReadOnly();
    return qobject_cast<const QComboBox *>(control) != nullptr;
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

void QuorinWindow::setDiscardButton(QPushButton *button)
{
    m_discardButton = button;
    connect(button, &QPushButton::pressed, this, &QuorinWindow::givingUp, Qt::UniqueConnection);
}

bool QuorinWindow::givesUp(const QWidget *button) const
{
    if (!button)
        return false;
    if (button == m_cancelButton || button == m_discardButton)
        return true;
    const auto *bitmap = qobject_cast<const BitmapButton *>(button);
    return bitmap && bitmap->kind() == BitmapButton::Cancel && isAncestorOf(bitmap);
}

bool QuorinWindow::leaveFor(QWidget *button)
{
    const QWidget *editing = QApplication::focusWidget();
    if (!editing || editing == button || !isAncestorOf(editing))
        return true;
    if (button == m_discardButton) {
        // The window stays open: left in the field, the focus would check what was
        // discarded at the next key. The button takes it unchecked, as a click does.
        m_discarding = true;
        button->setFocus(Qt::ShortcutFocusReason);
        m_discarding = false;
        return true;
    }
    if (givesUp(button))
        return true;
    button->setFocus(Qt::ShortcutFocusReason);
    return button->hasFocus() && button->isVisible() && button->isEnabled();
}

bool QuorinWindow::leftToGiveUp(const QWidget *control, const QFocusEvent *event)
{
    const auto *frame = qobject_cast<const QuorinWindow *>(control->window());
    if (!frame)
        return false;
    return frame->m_discarding
        || (event->reason() == Qt::MouseFocusReason && frame->givesUp(QApplication::focusWidget()));
}

void QuorinWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
            if (leaveFor(m_defaultButton))
                m_defaultButton->click();
        } else {
            event->ignore();
        }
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
