#include "platform/ui/Controls.h"

#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/ui/DateField.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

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

namespace {
// A number as a NUMERIC column holds it: digits, one decimal comma and no more whole
// digits and decimals than the column has. A value shown with thousands points
// ("1.234,56") keeps them while it stays whole; a point typed or left out of place
// goes, the digits stay, unless it can only be a decimal point. A comma typed first
// reads as "0,".
class NumberValidator : public QValidator
{
public:
    NumberValidator(int wholeDigits, int decimals, QObject *parent)
        : QValidator(parent), m_wholeDigits(wholeDigits), m_decimals(decimals)
    {
    }

    State validate(QString &input, int &cursor) const override
    {
        static const QRegularExpression shown(QStringLiteral("^\\d{1,3}(\\.\\d{3})+,\\d*$"));
        // A point ending a number without its comma and not followed by three digits
        // ("12.50" pasted) was meant as the decimal point: refused, never read as 1250.
        static const QRegularExpression decimalPoint(QStringLiteral("\\.(\\d{1,2}|\\d{4,})$"));
        if (!input.contains(QLatin1Char(',')) && decimalPoint.match(input).hasMatch())
            return Invalid;
        if (input.contains(QLatin1Char('.')) && !shown.match(input).hasMatch()) {
            cursor -= int(QStringView(input).left(cursor).count(QLatin1Char('.')));
            input.remove(QLatin1Char('.'));
        }
        const int comma = int(input.indexOf(QLatin1Char(',')));
        if (comma >= 0 && m_decimals == 0)
            return Invalid;
        if (comma == 0) {
            input.prepend(QLatin1Char('0'));
            ++cursor;
            return validate(input, cursor);
        }
        const QStringView whole = comma < 0 ? QStringView(input) : QStringView(input).left(comma);
        const QStringView decimals = comma < 0 ? QStringView() : QStringView(input).mid(comma + 1);
        if (decimals.size() > m_decimals || !allDigits(decimals))
            return Invalid;
        int digits = 0;
        for (const QChar c : whole) {
            if (isDigit(c))
                ++digits;
            else if (c != QLatin1Char('.'))
                return Invalid;
        }
        return digits <= m_wholeDigits ? Acceptable : Invalid;
    }

private:
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool allDigits(QStringView text) { return std::all_of(text.begin(), text.end(), isDigit); }

    int m_wholeDigits;
    int m_decimals;
};

// The keypad's decimal key types the decimal comma, also where the keyboard's layout
// gives it a point (which a number field takes for a thousands point and drops).
class KeypadComma : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::KeypadModifier) || key->text() != QLatin1String("."))
            return false;
        QKeyEvent comma(key->type(), Qt::Key_Comma, key->modifiers(), QStringLiteral(","), key->isAutoRepeat());
        QCoreApplication::sendEvent(watched, &comma);
        return true;
    }
};
} // namespace

void acceptDecimalTyping(QLineEdit *edit, int precision, int scale)
{
    edit->setValidator(new NumberValidator(precision - scale, scale, edit));
    edit->installEventFilter(new KeypadComma(edit));
}

void acceptWholeNumberTyping(QLineEdit *edit, int digits)
{
    edit->setValidator(new NumberValidator(digits, 0, edit));
}

namespace {
// The field's name as the clerk reads it beside the field: "Novo Perc. Darf :" gives
// "Novo Perc. Darf".
QString fieldCaption(const QWidget *field)
{
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() != field)
            continue;
        QString caption = label->text().remove(QLatin1Char('&')).trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption.trimmed();
    }
    return QString();
}
} // namespace

void requireAmount(QLineEdit *field)
{
    if (!field->text().trimmed().isEmpty())
        return;
    field->setFocus();
    showInformation(QStringLiteral("Informe o valor de \"%1\".").arg(fieldCaption(field)));
    throw AbortError();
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
