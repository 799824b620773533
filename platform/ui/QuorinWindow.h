#pragma once

#include <QDialog>

class QPushButton;
class QFocusEvent;
class QTabWidget;

namespace quorin {

// Base of the program's windows. Unlike a plain QDialog, Enter does not click an
// automatic default button (the Enter navigation moves the focus instead) and Escape
// only acts through the cancel button or a visible Cancel-kind button, as the users
// know them. It shows only a close button and keeps the size it opens with, within
// the screen.
class QuorinWindow : public QDialog
{
    Q_OBJECT
public:
    explicit QuorinWindow(QWidget *parent = nullptr);

    // A button that Enter clicks wherever the focus is in the window but on another
    // button (which Enter presses), once the control being edited has been left for it.
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }
    // A button that discards the record being typed (a record's "Cancelar"): what it
    // drops is not checked on the way to it, as for the window's cancel button. Escape
    // still acts through the cancel button.
    void setDiscardButton(QPushButton *button);
    // Whether a click on this button gives up what is being typed: the window's cancel
    // button, a button of the Cancel kind, or its discard button. A field left for it
    // by a click checks nothing.
    bool givesUp(const QWidget *button) const;
    // Whether a control losing the focus is left by a press on a button that gives up
    // what is being typed: it is dropped unchecked. Tab or Enter onto such a button
    // leaves the control as for any other.
    static bool leftToGiveUp(const QWidget *control, const QFocusEvent *event);

    // Leaves the control being edited for a button about to act by its shortcut or by
    // Enter, as a click on the button would: false when the control refused to be left
    // (it has told the clerk why) or its check took the button away. A button that
    // gives up what is being typed leaves nothing to check; the discard button takes
    // the focus, unchecked, as a click gives it.
    bool leaveFor(QWidget *button);

    // Tells why a typed value is refused, in the standard error box, with the focus back
    // in the field that holds it, the typing kept and selected; then ends the action
    // silently. Left on the button that was pressed (or where the Enter navigation moved
    // on to), the focus would let the next Enter press a button and drop the typing.
    [[noreturn]] static void refuse(QWidget *field, const QString &message);

    // Shows the window modally through the dialog service.
    int showModal();

    // An input field: an edit, date, number or text box that is not read-only, or a combo.
    static bool takesTyping(const QWidget *control);

    // After an action on a page of the tabs (a save), the focus goes to the page's first
    // input field wherever the action left it: on the button, the next key would repeat
    // the action instead of reaching the page.
    void focusPageStart(QTabWidget *tabs);

signals:
    // A button that gives up what is being typed is being activated (clicked, its Alt
    // shortcut, Escape): the typing is dropped, unchecked.
    void givingUp();

protected:
    // The window's show handler: runs each time the program shows the window, behind
    // the error guard, so an error is shown and the window still opens. Where it puts
    // the focus, the window first opens; else on its first input field in tab order.
    virtual void FormShow() {}

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *escapeButton() const;
    QSize openingSize() const;
    void placeInitialFocus(const QWidget *placedBefore);
    void focusShownTab(QTabWidget *tabs);
    bool leavePage(const QTabWidget *tabs);
    QWidget *firstInputField(QWidget *within) const;

    bool m_shownBefore = false;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_discardButton = nullptr;
    bool m_discarding = false; // the discard button takes the focus by its shortcut
};

} // namespace quorin
