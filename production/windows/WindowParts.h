#pragma once

#include "platform/data/DBGrid.h"
#include "platform/data/Decimal.h"
#include "production/numbering/OrderNumbering.h"

#include <optional>

#include <QString>
#include <QVector>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QWidget;

namespace quorin {
class SearchKeys;
}

namespace quorin::data {
class ClientDataSet;
class DataSet;
} // namespace quorin::data

// Small pieces that the production windows build themselves from.
namespace quorin::production {

template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

struct GridColumn {
    QString field;
    QString title;
    bool visible = true;
};

// A read-only grid over a dataset with the given columns, whole rows selected.
data::DBGrid *listGrid(const QString &name, QWidget *parent, data::DataSet &dataSet,
                       const QVector<GridColumn> &columns);

// A read-only text field.
QLineEdit *shownField(const QString &name, QWidget *parent);

// False, after saying the lot number is needed and putting the focus on its field,
// when the field is blank.
bool lotTyped(QLineEdit *lot);

// The text of a number field as a decimal (comma as the decimal separator); empty when
// it does not read as one.
std::optional<data::Decimal> typedDecimal(const QString &text);

// What a print number must read as: any text, or a whole number (an integer report
// parameter), which is checked before the report asks where to send its output.
enum class PrintNumber { Text, Whole };

// Asks for the number to print (preset with `number`, trimmed once), passes it as the
// report parameter and runs the report; false when the user cancelled.
bool printNumbered(QString &number, const QString &title, const QString &prompt, const QString &param,
                   const QString &report, PrintNumber kind = PrintNumber::Text);

// Reopens the production data module's chain "cds" + suffix with its one text
// parameter set (text or integer, as the statement takes it).
data::ClientDataSet &reopenList(const QString &suffix, const QString &param, const QVariant &value);

// The number a window searches by: once it is typed over after a search, the lists
// that search reopened close and the controls that act on them are turned off, until
// the next search says (SearchKeys::searched) that they are the number's again.
SearchKeys *searchedBy(QLineEdit *number, const QVector<data::DataSet *> &lists, const QList<QWidget *> &actions,
                       QObject *owner);

// The numbering steps on the production data module's connection and counters.
OrderNumbering moduleNumbering();

// Closes the datasets when the window closes, however it closes.
void closeOnFinish(QDialog *window, const QVector<data::DataSet *> &dataSets);

} // namespace quorin::production
