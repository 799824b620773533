#include "platform/ui/Controls.h"

#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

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

void upperCaseTyping(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace quorin
