#include "platform/ui/Controls.h"

#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <QVBoxLayout>

namespace quorin {

QDateEdit *datePicker(const QString &name, QWidget *parent, const QDate &date)
{
    auto *picker = new QDateEdit(date.isValid() ? date : Clock::today(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setMinimumWidth(120);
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

void acceptDecimalTyping(QLineEdit *edit)
{
    static const QRegularExpression typed(QStringLiteral("[0-9,]*"));
    edit->setValidator(new QRegularExpressionValidator(typed, edit));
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
