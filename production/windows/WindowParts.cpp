/*
 * Builds the small widgets and steps that the production windows share. The widget helpers only
 * configure Qt controls. The data helpers all go through the global dmProducao, so that module
 * must exist before reopenList, moduleNumbering or the counters are used. Printing reaches the
 * dialog and report services through their current() instances. Closing is tied to a dialog's
 * finished signal rather than to any one button.
 */
#include "production/windows/WindowParts.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/data/Conversion.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SearchKeys.h"
#include "production/unt_dm_producao.h"

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>

namespace quorin::production {

data::DBGrid *listGrid(const QString &name, QWidget *parent, data::DataSet &dataSet,
                       const QVector<GridColumn> &columns)
{
    auto *grid = named(new data::DBGrid(parent), name);
    grid->setDataSet(&dataSet);
    for (const GridColumn &column : columns)
        grid->addColumn(column.field, column.title).setVisible(column.visible);
    // The option set selects whole rows and adds titles, the indicator column and grid lines.
    grid->setOptions(data::DBGrid::Titles | data::DBGrid::Indicator | data::DBGrid::ColLines
                     | data::DBGrid::RowLines | data::DBGrid::RowSelect);
    return grid;
}

QLineEdit *shownField(const QString &name, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // A text longer than the field shows its start, not its end where setText leaves it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
    return edit;
}

bool lotTyped(QLineEdit *lot)
{
    if (!lot->text().trimmed().isEmpty())
        return true;
    showInformation(QStringLiteral("É necessario o número do lote ..."));
    lot->setFocus();
    return false;
}

std::optional<data::Decimal> typedDecimal(const QString &text)
{
    // Only digits are accepted, with an optional comma part: "12,5" matches and is parsed as
    // "12.5", while "12.5", "-3", ",5" and a blank text give nullopt.
    static const QRegularExpression digits(QStringLiteral("^\\d+(,\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    // The replace runs on a copy, because trimmed is const and is used only for the match.
    return data::Decimal::parse(QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')));
}

bool printNumbered(QString &number, const QString &title, const QString &prompt, const QString &param,
                   const QString &report, PrintNumber kind)
{
    // The number is passed in and out, so each prompt is preset with the last entry. On cancel
    // nothing is set or run, and the caller keeps the untrimmed text it passed.
    if (!DialogService::current().inputText(title, prompt, number))
        return false;
    number = number.trimmed();
    if (kind == PrintNumber::Whole)
        data::convert::toInt(number); // the conversion message, before any output dialog
    auto &target = commercial::ReportTarget::current();
    target.SetReportParam(param, number);
    target.RunReport(report);
    return true;
}

data::ClientDataSet &reopenList(const QString &suffix, const QString &param, const QVariant &value)
{
    // With suffix "GerarPP" this opens cds "cdsGerarPP" over query "sqldsGerarPP". The dataset is
    // closed before the parameter changes, so that open runs the query again with the new value.
    data::ClientDataSet &list = dmProducao->cds(QStringLiteral("cds") + suffix);
    list.close();
    dmProducao->query(QStringLiteral("sqlds") + suffix).paramByName(param).setValue(value);
    list.open();
    return list;
}

SearchKeys *searchedBy(QLineEdit *number, const QVector<data::DataSet *> &lists, const QList<QWidget *> &actions,
                       QObject *owner)
{
    // The lists and actions are captured by value, so the callback still has them after the
    // caller's vectors are gone. SearchKeys calls it when the number field changes.
    return new SearchKeys({number}, [lists, actions] {
        for (data::DataSet *list : lists)
            list->close();
        for (QWidget *action : actions)
            action->setEnabled(false);
    }, owner);
}

OrderNumbering moduleNumbering()
{
    // The counter lambda reads dmProducao and calls GeraNumero only when a number is drawn, not
    // when the numbering is built.
    return OrderNumbering(dmProducao->SQLCntBanco().database(),
                          [](const QString &counter) { return dmProducao->GeraNumero(counter); });
}

void closeOnFinish(QDialog *window, const QVector<data::DataSet *> &dataSets)
{
    // The window is the connection's context, so the connection goes away with it. finished is
    // emitted on accept, reject and done alike.
    QObject::connect(window, &QDialog::finished, window, [dataSets] {
        for (data::DataSet *dataSet : dataSets)
            dataSet->close();
    });
}

} // namespace quorin::production
