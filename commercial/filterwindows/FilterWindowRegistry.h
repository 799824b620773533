#pragma once

#include <QDate>
#include <QString>

class QDialog;
class QWidget;

namespace quorin::commercial {

// The report filter windows are held, while open, under their global name: the
// class name without its leading "T" ("frm_vndvendedor", "Frm_comvend"). The report
// datasets read the window's controls through it while the report runs.
//
//   QDate start = filterDate("frm_vndvendedor", "DateTimePicker1");
//   QString seller = filterText("frm_cmpclie", "DBEdit1");
//
// Registering happens when the window is created; the entry is gone once it closes.
void holdFilterWindow(const QString &globalName, QDialog *window);
void releaseFilterWindow(const QString &globalName);

// Holds the window under its global name from its creation until it is freed.
class HeldAsGlobal
{
public:
    HeldAsGlobal(const QString &globalName, QDialog *window);
    ~HeldAsGlobal();
    HeldAsGlobal(const HeldAsGlobal &) = delete;
    HeldAsGlobal &operator=(const HeldAsGlobal &) = delete;

private:
    QString m_globalName;
    QDialog *m_window;
};

// The open window held under the name; nullptr when none is open.
QWidget *filterWindow(const QString &globalName);

// The control of that objectName in the open window; throws UserError naming the
// window and control when the window is not open or has no such control.
QWidget *filterControl(const QString &globalName, const QString &controlName);

// A date picker's day, without time of day.
QDate filterDate(const QString &globalName, const QString &controlName);

// The text a control shows: an edit's text, a combo's shown text (a lookup combo's
// shown name, the year box's typed year), a label's caption.
QString filterText(const QString &globalName, const QString &controlName);

// Whether a check box is ticked.
bool filterChecked(const QString &globalName, const QString &controlName);

// A value the open window holds under that property name (numero_impressao); throws
// UserError naming the window and value when the window is not open or has no such value.
QString filterValue(const QString &globalName, const QString &valueName);

// The chosen item of a radio group (a QGroupBox of QRadioButtons); -1 when none.
int filterItemIndex(const QString &globalName, const QString &controlName);

} // namespace quorin::commercial
