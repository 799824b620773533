#pragma once

#include <functional>

class QWidget;

namespace quorin {

// Runs handler when the focus leaves the control for another control of its window,
// as a field's exit handler does: not on the Enter key itself (the Enter navigation
// moves the focus, which is the exit), not while a message box or pop-up holds the
// focus for a moment, not when the control is left for a button that gives the window
// up, and never again while it runs, so that a check that shows a message shows it once
// per mistake.
void onFieldExit(QWidget *control, std::function<void()> handler);

} // namespace quorin
