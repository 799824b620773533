#pragma once

#include <QObject>

class QWidget;

namespace quorin {

// Application-wide Enter key navigation: a key press of Enter moves the focus to the
// next control in tab order of the active window, unless the focused control is a
// push button, a progress bar, a multi-line editor or a grid, or the active window is a
// message box. The key still reaches the control it was pressed in, unless that
// control refused to be left. A focused push button is pressed by Enter, in every window.
class EnterNavigation : public QObject
{
    Q_OBJECT
public:
    // Once per application, for as long as owner lives (the application when none);
    // later calls do nothing.
    static void install(QObject *owner = nullptr);
    static bool isInstalled();

    // True when Enter pressed in this control moves the focus.
    static bool movesFocusFrom(const QWidget *focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace quorin
