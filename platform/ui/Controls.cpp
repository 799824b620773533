#include "platform/ui/Controls.h"

#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace quorin {

namespace {
// What the users expect of a date: the wheel over a date they have not clicked into
// scrolls on and leaves the date alone; a click selects the part of the date under
// the pointer, so that typing replaces it (and runs on into the next parts).
class DateHabits : public QObject
{
public:
    explicit DateHabits(QDateEdit *picker) : QObject(picker), m_picker(picker) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
            if (m_picker->hasFocus())
                return false;
            event->ignore();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                QTimer::singleShot(0, m_picker, [picker = m_picker] {
                    picker->setSelectedSection(picker->currentSection());
                });
            return false;
        default:
            return false;
        }
    }

private:
    QDateEdit *m_picker;
};
} // namespace

QDateEdit *datePicker(const QString &name, QWidget *parent, const QDate &date)
{
    auto *picker = new QDateEdit(date.isValid() ? date : Clock::today(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setMinimumWidth(120);
    picker->setFocusPolicy(Qt::StrongFocus);
    auto *habits = new DateHabits(picker);
    picker->installEventFilter(habits);
    if (auto *text = picker->findChild<QLineEdit *>()) // receives the clicks
        text->installEventFilter(habits);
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
