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

// A date picker with a calendar pop-up showing dd/MM/yyyy; today unless a date is given.
QDateEdit *datePicker(const QString &name, QWidget *parent, const QDate &date = QDate());

// A label in bold, as the windows caption their fields.
QLabel *boldLabel(const QString &name, const QString &text, QWidget *parent);

// A quantity or value field: only the digits, "," and Backspace are taken as typed.
void acceptDecimalTyping(QLineEdit *edit);

// A validator that turns every letter typed into a capital.
QValidator *upperCaseValidator(QObject *parent);

// A titled frame around one widget (a grid under its caption).
QGroupBox *titledBox(const QString &title, QWidget *content, QWidget *parent);

} // namespace quorin
