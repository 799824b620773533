#pragma once

#include "commercial/filterwindows/FilterWindowTable.h"

class QWidget;

namespace quorin::commercial {

// The print step that every filter window shares, reading the window's controls by
// their names:
// - stops, with a message and without passing anything, when a required code is blank
//   or a code that must be a number holds something else, so that no report fails on
//   its data or comes out empty for a code mistyped;
// - passes the parameters of the row in order (dates as dd/MM/yyyy, codes as shown);
// - runs the report, or the one that the report-choosing group's item names (none
//   when no item is chosen).
void checkCodes(QWidget *window, const FilterWindowSpec &definition);
void passParameters(QWidget *window, const FilterWindowSpec &definition);
void runChosenReport(QWidget *window, const FilterWindowSpec &definition);
void printReport(QWidget *window, const FilterWindowSpec &definition);

// The commission notice of the row, when it is shown at that moment.
void showNoticeOnShow(const FilterWindowSpec &definition);
void showNoticeOnPrint(const FilterWindowSpec &definition);

// The chosen item of the window's radio group of that name; -1 when none.
int chosenItem(QWidget *window, const QString &groupName);

// "do vendedor", "do produto": what a code names, for messages.
QString codeSubject(const CodeFilter &code);

} // namespace quorin::commercial
