#pragma once

class QCoreApplication;

namespace quorin {

// Some window managers (openbox) minimise a window whatever buttons it asks for, and
// a modal window out of sight leaves the program blocked. Once installed on the
// application, every modal window that is minimised comes straight back.
void keepModalWindowsInSight(QCoreApplication &application);

} // namespace quorin
