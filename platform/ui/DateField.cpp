#include "platform/ui/DateField.h"

#include "platform/core/Clock.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace quorin {

namespace {
// The hidden value of a blank field, below every date the users type.
const QDate Blank(1900, 1, 1);
} // namespace

DateField::DateField(const QDate &date, QWidget *parent)
    : QDateEdit(date, parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this); // receives the clicks
    calendarWidget()->installEventFilter(this);
}

void DateField::allowBlank()
{
    m_blankAllowed = true;
    setMinimumDate(Blank);
    setSpecialValueText(QStringLiteral(" "));
    setDate(Blank);
}

bool DateField::isBlank() const
{
    return m_blankAllowed && date() == Blank;
}

QVariant DateField::dateOrNull() const
{
    return isBlank() ? QVariant() : QVariant(date());
}

void DateField::setDateOrNull(const QVariant &value)
{
    const QDate day = value.toDate();
    setDate(day.isValid() ? day : Blank);
}

// The date widget's own Tab walks its day, month and year; here Tab leaves it.
bool DateField::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (isBlank() && plain) {
        const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            startFromToday();
            return;
        }
        if (digit)
            startFromToday(); // and the digit goes into the day
    } else if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        moveSection(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    // Another window (a message box, the calendar) holds the focus for a moment: the
    // field is not left, so its exit handler (editingFinished) does not run again.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    }
    // A blankable date whose digits were all erased is blank again.
    static const QRegularExpression digits(QStringLiteral("\\d"));
    if (m_blankAllowed && !lineEdit()->text().contains(digits))
        setDate(Blank);
    QDateEdit::focusOutEvent(event);
}

void DateField::wheelEvent(QWheelEvent *event)
{
    // Over a date the user has not clicked into, the wheel scrolls on.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QDateEdit::wheelEvent(event);
}

bool DateField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && isBlank()) {
        const QDate today = Clock::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    } else if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !isBlank()) {
        // The part of the date under the pointer is selected, so that typing
        // replaces it (and runs on into the next parts).
        QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::moveSection(int step)
{
    setCurrentSectionIndex(std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1));
    setSelectedSection(currentSection());
}

void DateField::startFromToday()
{
    setDate(Clock::today());
    setCurrentSection(DaySection);
    setSelectedSection(DaySection);
}

} // namespace quorin
