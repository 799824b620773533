#pragma once

#include <QString>

class QDialog;

namespace quorin::commercial {

// A new query window of that class; nullptr for a class that is no query window.
QDialog *createQueryWindow(const QString &className);

// Gives the menu entries of the query windows their openers.
void registerQueryWindows();

} // namespace quorin::commercial
