#pragma once

#include <QDialog>

class QPushButton;

namespace quorin {

// Base of the program's windows. Unlike a plain QDialog, Enter does not click an
// automatic default button (the Enter navigation moves the focus instead) and Escape
// only acts through the cancel button or a visible Cancel-kind button, as the users
// know them. It shows only a close button and keeps the size it opens with.
class QuorinWindow : public QDialog
{
    Q_OBJECT
public:
    explicit QuorinWindow(QWidget *parent = nullptr);

    // A button that Enter clicks wherever the focus is in the window.
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }

    // Shows the window modally through the dialog service.
    int showModal();

protected:
    // The window's show handler: runs each time the program shows the window, behind
    // the error guard, so an error is shown and the window still opens.
    virtual void FormShow() {}

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *escapeButton() const;

    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace quorin
