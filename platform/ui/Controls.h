#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QGroupBox;
class QObject;
class QValidator;
class QLabel;
class QLineEdit;
class QWidget;

namespace quorin {

class DateField;

// A date picker (a DateField) with a calendar pop-up showing dd/MM/yyyy; today unless
// a date is given.
QDateEdit *datePicker(const QString &name, QWidget *parent, const QDate &date = QDate());
// A date picker that may be blank (a stored null), blank at start.
DateField *blankDatePicker(const QString &name, QWidget *parent);

// A label in bold, as the windows caption their fields.
QLabel *boldLabel(const QString &name, const QString &text, QWidget *parent);

// A quantity or value field of a NUMERIC(precision, scale) column: only the digits and
// one decimal comma are taken as typed, and no more whole digits and decimals than the
// column holds. A value shown with thousands points ("1.234,56") stays as shown. The
// keypad's decimal key types the comma.
void acceptDecimalTyping(QLineEdit *edit, int precision, int scale);

// A whole-number field (a code, a count): only the digits are taken as typed, up to
// the given number of digits (nine always fit an INTEGER column).
void acceptWholeNumberTyping(QLineEdit *edit, int digits = 9);

// An amount or quantity the clerk emptied is refused before anything is written: the
// message names the field by the label that names it (its buddy), the focus goes back
// to the field and the action ends. A field that holds a value passes.
void requireAmount(QLineEdit *field);

// A validator that turns every letter typed into a capital.
QValidator *upperCaseValidator(QObject *parent);

// A titled frame around one widget (a grid under its caption).
QGroupBox *titledBox(const QString &title, QWidget *content, QWidget *parent);

} // namespace quorin
