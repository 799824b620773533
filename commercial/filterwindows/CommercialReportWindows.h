#pragma once

#include <QString>

class QDialog;

namespace quorin::commercial {

// A new report filter window of that class (the table's row, or the class of a
// window with behaviour of its own), held under its global name until freed.
QDialog *createFilterWindow(const QString &className);

// True when the window can be opened: its behaviour is built and its report data
// is there (the sales and commission windows always are).
bool isFilterWindowReady(const QString &className);

// Gives every menu entry that opens a ready filter window its opener.
void registerCommercialReportWindows();

} // namespace quorin::commercial
