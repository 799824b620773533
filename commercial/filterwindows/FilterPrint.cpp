/*
 * Runs the print step of a filter window from its table row. Controls are found by object name,
 * the code fields and the whole-number edits are checked, and each row parameter is handed to the
 * current ReportTarget in table order before one report is run. A failed check goes to
 * mensagem_aborta before any parameter is passed. A missing control throws UserError. printReport
 * shows the commission notice before it runs the checks, so the notice appears even when a check
 * then refuses the print.
 */
#include "commercial/filterwindows/FilterPrint.h"

#include "commercial/filterwindows/FilterControls.h"
#include "commercial/filterwindows/ReportTarget.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "shell/menu/CommissionNotice.h"
#include "shell/unt_auxiliar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QWidget>

namespace quorin::commercial {

namespace {

// findChild searches all descendants, not only direct children. If no control has that type and
// name, it throws UserError naming both the window and the control, so a row with a misspelt
// control name fails loudly instead of passing empty values.
template <typename Control>
Control *control(QWidget *window, const QString &name)
{
    auto *found = window->findChild<Control *>(name);
    if (!found)
        throw UserError(QStringLiteral("A janela %1 não tem o controle %2.").arg(window->objectName(), name));
    return found;
}

QString controlText(QWidget *window, const QString &name)
{
    // The control is fetched as a plain QWidget first, so "no such control" and "no text" give
    // separate messages. A line edit gives its raw text, a combo its shown text, and any other
    // widget type throws.
    QWidget *widget = control<QWidget>(window, name);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    throw UserError(QStringLiteral("O controle %1 não tem texto.").arg(name));
}

QString dateText(QWidget *window, const QString &pickerName)
{
    // The picker's day is formatted by br::date, so no time of day reaches the report.
    return br::date(control<QDateEdit>(window, pickerName)->date());
}

QString parameterValue(QWidget *window, const ReportParameter &parameter)
{
    using S = ReportParameter::Source;
    // Fixed gives the first of the row's values. Property reads a Qt dynamic property; an unset
    // property yields an empty QVariant and so an empty string. ItemValue maps the chosen radio
    // item to the value at the same index. When no item is chosen, or the index is past the list,
    // it falls back to the last value. For example, with values {"-1", "0"} and nothing checked,
    // the parameter is "0". Fixed and ItemValue both need a non-empty values list.
    switch (parameter.source) {
    case S::StartDate:
        return dateText(window, QStringLiteral("DateTimePicker1"));
    case S::EndDate:
        return dateText(window, QStringLiteral("DateTimePicker2"));
    case S::ControlText:
        return controlText(window, parameter.control);
    case S::Fixed:
        return parameter.values.front();
    case S::Property:
        return window->property(parameter.control.toLatin1().constData()).toString();
    case S::ItemValue: {
        const int index = chosenItem(window, parameter.control);
        return index >= 0 && size_t(index) < parameter.values.size() ? parameter.values[size_t(index)]
                                                                      : parameter.values.back();
    }
    }
    // Reached only for a Source outside the enum, and then the parameter is passed as an empty
    // string.
    return {};
}

void noticeIf(Notice shown, Notice wanted)
{
    // Each call names one moment, and the notice shows only when the row's notice matches it
    // exactly. A row therefore gets its notice once, at show or at print, never both.
    if (shown != wanted)
        return;
    // Only OrderPercentagesOnPrint picks the order basis. Every other notice that gets here uses
    // the product basis.
    menu::showCommissionNotice(shown == Notice::OrderPercentagesOnPrint ? menu::CommissionBasis::OrderPercentages
                                                                        : menu::CommissionBasis::ProductPercentages);
}

} // namespace

int chosenItem(QWidget *window, const QString &groupName)
{
    // Counts every button under the group, not only direct children. The index therefore lines up
    // with the row's values and reports only while the group holds just its own radio buttons. The
    // first checked button wins.
    const auto items = control<QGroupBox>(window, groupName)->findChildren<QAbstractButton *>();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return i;
    }
    return -1;
}

QString codeSubject(const CodeFilter &code)
{
    static const QHash<QString, QString> subjects{
        {QStringLiteral("COD_VENDEDOR"), QStringLiteral("do vendedor")},
        {QStringLiteral("COD_PRODUTO"), QStringLiteral("do produto")},
        {QStringLiteral("COD_CIDADE"), QStringLiteral("da cidade")},
        {QStringLiteral("COD_CLIENTE"), QStringLiteral("do cliente")},
        {QStringLiteral("COD_EMP"), QStringLiteral("da empresa")},
        {QStringLiteral("COD_REDE"), QStringLiteral("da rede de vendas")},
        {QStringLiteral("COD_FORNECEDOR"), QStringLiteral("do fornecedor")},
        {QStringLiteral("COD_UF"), QStringLiteral("do estado")},
        {QStringLiteral("COD_PLACA"), QStringLiteral("do veículo")},
        {QStringLiteral("COD_ENTREGADOR"), QStringLiteral("do entregador")},
        {QStringLiteral("COD_COND_PGTO"), QStringLiteral("da condição de pagamento")},
    };
    // Looked up by the code's key field. An unknown key gives an empty subject, so the message
    // still shows but lacks its noun.
    return subjects.value(code.keyField);
}

void checkCodes(QWidget *window, const FilterWindowSpec &definition)
{
    // Text is trimmed before checking, so spaces alone count as blank. A blank optional code is
    // skipped. A filled code is tested for digits only when numeric is set, so the plate and state
    // codes may hold letters.
    for (const CodeFilter &code : definition.codes) {
        const QString text = control<QLineEdit>(window, code.edit)->text().trimmed();
        if (text.isEmpty()) {
            if (!code.optional)
                mensagem_aborta(QStringLiteral("Informe o código %1.").arg(codeSubject(code)));
            continue;
        }
        if (code.numeric && !isWholeNumber(text))
            mensagem_aborta(QStringLiteral("Código %1 inválido: \"%2\". Informe somente números.")
                                .arg(codeSubject(code), text));
    }
    // Only edits flagged wholeNumber are checked, and for those a blank value is refused as well
    // as a non-digit one. For example, a cargo number of "12a" stops the print with the
    // invalid-value message.
    for (const PlainEdit &edit : definition.edits) {
        if (!edit.wholeNumber)
            continue;
        const QString text = control<QLineEdit>(window, edit.name)->text().trimmed();
        if (text.isEmpty())
            mensagem_aborta(QStringLiteral("Informe %1.").arg(edit.subject));
        if (!isWholeNumber(text))
            mensagem_aborta(QStringLiteral("Valor inválido para %1: \"%2\". Informe somente números.")
                                .arg(edit.subject, text));
    }
}

void passParameters(QWidget *window, const FilterWindowSpec &definition)
{
    // Parameters go in the row's order. Their text is passed untrimmed, even though checkCodes
    // trimmed it for checking.
    for (const ReportParameter &parameter : definition.parameters)
        ReportTarget::current().SetReportParam(parameter.name, parameterValue(window, parameter));
}

void runChosenReport(QWidget *window, const FilterWindowSpec &definition)
{
    // Only the first group marked ChoosesReport counts: its chosen item indexes the row's reports.
    // If nothing is chosen, or the index has no report, nothing runs and the loop still returns.
    // Rows without such a group run their first report, so their reports list must not be empty.
    for (const VariantGroup &group : definition.groups) {
        if (group.use != VariantGroup::Use::ChoosesReport)
            continue;
        const int index = chosenItem(window, group.name);
        if (index >= 0 && size_t(index) < definition.reports.size())
            ReportTarget::current().RunReport(definition.reports[size_t(index)]);
        return;
    }
    ReportTarget::current().RunReport(definition.reports.front());
}

void printReport(QWidget *window, const FilterWindowSpec &definition)
{
    // The order is notice, checks, parameters, then report. A refused check therefore leaves the
    // report target without this window's parameters.
    showNoticeOnPrint(definition);
    checkCodes(window, definition);
    passParameters(window, definition);
    runChosenReport(window, definition);
}

void showNoticeOnShow(const FilterWindowSpec &definition)
{
    // Only the product-percentage notice is ever shown when the window opens.
    noticeIf(definition.notice, Notice::ProductPercentagesOnShow);
}

void showNoticeOnPrint(const FilterWindowSpec &definition)
{
    // Both print-time notices are tried, but at most one matches the row.
    noticeIf(definition.notice, Notice::ProductPercentagesOnPrint);
    noticeIf(definition.notice, Notice::OrderPercentagesOnPrint);
}

} // namespace quorin::commercial
