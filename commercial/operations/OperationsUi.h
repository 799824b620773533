#pragma once

#include "platform/data/Decimal.h"

#include <QVariant>
#include <optional>

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Small pieces the operations windows share.
namespace quorin::commercial::ui {

template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A read-only edit that shows a found value; given the characters its column holds,
// wide enough to show the longest such value whole.
QLineEdit *shownEdit(const QString &name, QWidget *parent, int characters = 0);

// The field's whole number; an empty field shows the message, takes the focus and
// ends the action; anything else that is not a whole number ends it with the
// conversion error.
int requiredCode(QLineEdit *field, const QString &emptyMessage);

// The invoice number and series of a freight search: an empty one shows its message,
// takes the focus and ends the action.
int requiredInvoice(QLineEdit *number, QLineEdit *series);

// After its list is loaded: the combo at least as wide as its longest line, its
// window widening as much as its fields need.
void fitToLongestLine(QComboBox *combo);

// A typed value ("1.234,56", "362,5"); empty gives nothing (no value); anything that
// is not a number or has over thirteen whole digits ends the action with the
// conversion error.
std::optional<quorin::data::Decimal> typedAmount(const QString &text);

// A message box titled with the application's title, the window going on.
void inform(const QString &text);

} // namespace quorin::commercial::ui
