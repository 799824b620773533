#include "commercial/operations/OperationsUi.h"

#include "commercial/operations/Freight.h"
#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"

#include <QDateEdit>
#include <QLineEdit>

namespace quorin::commercial::ui {

namespace {
const QDate Blank(1900, 1, 1);
}

QLineEdit *shownEdit(const QString &name, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

int requiredCode(QLineEdit *field, const QString &emptyMessage)
{
    if (field->text().trimmed().isEmpty()) {
        inform(emptyMessage);
        field->setFocus();
        throw AbortError();
    }
    return int(quorin::data::convert::toInteger(field->text()));
}

std::optional<quorin::data::Decimal> typedAmount(const QString &text, bool emptyAllowed)
{
    if (text.trimmed().isEmpty() && emptyAllowed)
        return std::nullopt;
    const auto amount = readShownAmount(text);
    if (!amount)
        throw quorin::data::ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return amount;
}

QDateEdit *blankableDatePicker(const QString &name, QWidget *parent)
{
    QDateEdit *picker = datePicker(name, parent);
    picker->setMinimumDate(Blank);
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDate(Blank);
    return picker;
}

void setBlankableDate(QDateEdit *picker, const QVariant &value)
{
    const QDate date = value.toDate();
    picker->setDate(date.isValid() ? date : Blank);
}

QVariant blankableDate(const QDateEdit *picker)
{
    return picker->date() == Blank ? QVariant() : QVariant(picker->date());
}

void inform(const QString &text)
{
    DialogService::current().message(applicationTitle(), text, MessageIcon::Information);
}

} // namespace quorin::commercial::ui
