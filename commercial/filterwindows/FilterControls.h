#pragma once

#include <QString>

class QDateEdit;
class QWidget;

namespace quorin::commercial {

// A date picker of the filter windows: today, dd/MM/yyyy, with a calendar.
QDateEdit *datePicker(const QString &name, QWidget *parent);

// Digits only: what a code or a year of the filter windows must hold.
bool isWholeNumber(const QString &text);

} // namespace quorin::commercial
