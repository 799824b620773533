#pragma once

#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>

namespace quorin::test {

// Shows each message in a window that takes the focus while it is up, as a real
// message box does: the control that called it loses the focus to another window and
// gets it back when the box closes.
class FocusTakingDialogs : public ScriptedDialogs
{
public:
    void message(const QString &title, const QString &text, MessageIcon icon) override
    {
        ScriptedDialogs::message(title, text, icon);
        QWidget *before = QApplication::activeWindow();
        QDialog box;
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        box.hide();
        if (before)
            QApplication::setActiveWindow(before);
        QApplication::processEvents();
    }
};

} // namespace quorin::test
