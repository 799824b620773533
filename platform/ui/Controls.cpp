#include "platform/ui/Controls.h"

#include "platform/core/Clock.h"
#include "platform/ui/DateField.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <QVBoxLayout>

namespace quorin {

QDateEdit *datePicker(const QString &name, QWidget *parent, const QDate &date)
{
    auto *picker = new DateField(date.isValid() ? date : Clock::today(), parent);
    picker->setObjectName(name);
    picker->setMinimumWidth(120);
    return picker;
}

DateField *blankDatePicker(const QString &name, QWidget *parent)
{
    auto *picker = static_cast<DateField *>(datePicker(name, parent));
    picker->allowBlank();
    return picker;
}

QLabel *boldLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void acceptDecimalTyping(QLineEdit *edit, int precision, int scale)
{
    const QRegularExpression typed(QStringLiteral("[0-9]{0,%1}(,[0-9]{0,%2})?").arg(precision - scale).arg(scale));
    edit->setValidator(new QRegularExpressionValidator(typed, edit));
}

void acceptWholeNumberTyping(QLineEdit *edit, int digits)
{
    const QRegularExpression typed(QStringLiteral("[0-9]{0,%1}").arg(digits));
    edit->setValidator(new QRegularExpressionValidator(typed, edit));
}

void limitToNumber(QLineEdit *edit, int scale)
{
    // The column's largest number written out: sign, whole digits with thousands
    // separators, decimal comma and decimals (an INTEGER has ten whole digits).
    const int whole = scale == 0 ? 10 : 15 - scale;
    edit->setMaxLength(1 + whole + (whole - 1) / 3 + (scale > 0 ? 1 + scale : 0));
}

namespace {
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

QValidator *upperCaseValidator(QObject *parent)
{
    return new UpperCase(parent);
}

QGroupBox *titledBox(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

} // namespace quorin
