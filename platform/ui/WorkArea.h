#pragma once

class QWidget;

namespace quorin {

// Makes a window maximised over the desktop's work area. The geometry is set as well,
// so the window covers the work area even where no window manager maximises it.
void coverWorkArea(QWidget *window);

} // namespace quorin
