#include "platform/ui/DateField.h"

#include "platform/core/Clock.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/QuorinWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace quorin {

namespace {
// The hidden value of a blank field, below every date the users type.
const QDate Blank(1900, 1, 1);

bool isDigitKey(const QKeyEvent *event)
{
    return event->text().size() == 1 && event->text().at(0).isDigit();
}

bool isSeparator(QChar key)
{
    return key == QLatin1Char('/') || key == QLatin1Char('.') || key == QLatin1Char('-');
}

bool isSeparatorKey(const QKeyEvent *event)
{
    return event->text().size() == 1 && isSeparator(event->text().at(0));
}

bool hasDigits(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar key) { return key.isDigit(); });
}

// Shift pressed on its way to Shift+Tab, say: no key of the date.
bool isModifierKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}
} // namespace

DateField::DateField(const QDate &date, QWidget *parent)
    : QDateEdit(date, parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this); // receives the clicks
    calendarWidget()->installEventFilter(this);
    // A date set by the program (or picked in the calendar) ends what was being typed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_keepingTyped)
            m_typing.reset();
    });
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

// The date widget's own Tab walks its day, month and year; here Tab leaves it, with
// the date typed if it exists.
bool DateField::focusNextPrevChild(bool next)
{
    if (!finishTyping())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && EnterNavigation::isInstalled() && EnterNavigation::movesFocusFrom(this)) {
        // The Enter navigation has moved the focus already, which was the exit; the
        // spin box's own Enter would run the exit handler a second time. A date refused
        // there has brought the focus back, and the clerk has been told.
        const bool refused = m_typing && !holds(m_typing->date());
        if (!refused && finishTyping())
            event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDate();
        return;
    }
    if (isModifierKey(event)) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        forgetTyping(); // the clerk gives the typing up, and the key goes on to the window
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (plain && typeKey(event))
        return;
    if (!finishTyping())
        return;
    if (isBlank() && plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        startFromToday();
        return;
    }
    if (plain && !isBlank() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        moveSection(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// A digit, or a move, a separator or a Backspace while digits are being typed; false
// for any other key, which ends the typing.
bool DateField::typeKey(QKeyEvent *event)
{
    if (isDigitKey(event)) {
        if (!m_typing) {
            m_untyped = date();
            if (isBlank())
                startFromToday(); // and the digit goes into the day
            else if (lineEdit()->cursorPosition() == lineEdit()->text().size() && !lineEdit()->hasSelectedText())
                return true; // after the year there is no part to type into
            m_typing.emplace(date(), currentSectionIndex());
        }
        if (m_typing->addDigit(event->text().at(0)))
            showTyping();
        if (m_typing->isWhole())
            finishTyping();
        return true;
    }
    if (!m_typing)
        return false;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int part = std::min<int>(m_typing->nextPart(), TypedDate::Year);
        m_typing->moveTo(std::clamp(part + (event->key() == Qt::Key_Left ? -1 : 1), 0, int(TypedDate::Year)));
    } else if (isSeparatorKey(event)) {
        m_typing->endPart();
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Erasing goes on with the typing, a date refused included: the date is checked
        // when the field is left.
        const bool erased = event->key() == Qt::Key_Backspace ? m_typing->removeKey() : m_typing->erasePart();
        if (erased && m_typing->isEmpty()) {
            // Every digit taken back: the next ones go where the cursor stands.
            const int cursor = m_typing->cursor();
            forgetTyping();
            if (!isBlank())
                lineEdit()->setCursorPosition(cursor);
            return true;
        }
    } else {
        return false;
    }
    showTyping();
    return true;
}

// The digits as typed, and the date follows them while they make one.
void DateField::showTyping()
{
    const QDate typed = m_typing->date();
    keepDate(holds(typed) ? typed : m_untyped);
    // The spin box would read the text part by part, through its signals and through the
    // validator, which clamps the day to the month shown.
    const QSignalBlocker quiet(lineEdit());
    const QValidator *partByPart = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(m_typing->text());
    lineEdit()->setValidator(partByPart);
    lineEdit()->setCursorPosition(m_typing->cursor());
    if (m_typing->selected() > 0)
        lineEdit()->setSelection(m_typing->cursor(), m_typing->selected());
}

bool DateField::finishTyping()
{
    if (!m_typing)
        return true;
    const TypedDate typing = *m_typing;
    const QDate typed = typing.date();
    if (m_blankAllowed && !hasDigits(typing.text())) {
        m_typing.reset(); // every digit erased
        setDate(Blank);
        return true;
    }
    if (!holds(typed)) {
        refuseTyping();
        return false;
    }
    keepDate(typed);
    m_typing.reset();
    lineEdit()->setText(textFromDateTime(dateTime()));
    setCurrentSectionIndex(std::min<int>(typing.nextPart(), TypedDate::Year));
    if (typing.nextPart() == TypedDate::Past)
        lineEdit()->setCursorPosition(lineEdit()->text().size());
    return true;
}

void DateField::refuseTyping()
{
    TypedDate refused = *m_typing;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason); // which drops the typing, taken up again below
    refused.moveTo(TypedDate::Day);
    m_typing = refused;
    showTyping();
    showWarning(QStringLiteral("%1 não é uma data válida.").arg(refused.text()));
    showTyping(); // the box, taking the focus, may have left the text unselected
}

void DateField::forgetTyping()
{
    if (!m_typing)
        return;
    m_typing.reset();
    keepDate(m_untyped);
    lineEdit()->setText(isBlank() ? specialValueText() : textFromDateTime(dateTime()));
}

// A whole date pasted replaces the date as if typed from the day; anything else is
// refused and the date stays.
void DateField::pasteDate()
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (pasted.isEmpty())
        return;
    forgetTyping();
    TypedDate typing(date(), TypedDate::Day);
    bool fits = true;
    for (const QChar key : pasted) {
        if (key.isDigit())
            fits = typing.addDigit(key) && fits;
        else if (isSeparator(key))
            typing.endPart();
        else
            fits = false;
    }
    if (!fits || !typing.isWhole()) {
        showWarning(QStringLiteral("%1 não é uma data válida.").arg(pasted));
        return;
    }
    m_untyped = date();
    m_typing = typing;
    finishTyping();
}

bool DateField::holds(const QDate &day) const
{
    return day.isValid() && day >= minimumDate() && day <= maximumDate() && !(m_blankAllowed && day == Blank);
}

void DateField::keepDate(const QDate &day)
{
    m_keepingTyped = true;
    setDate(day);
    m_keepingTyped = false;
}

void DateField::focusInEvent(QFocusEvent *event)
{
    // Back from a message box or the calendar, the typing goes on.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_typing.reset();
    // "Sair" activated by its shortcut leaves the focus here until the window closes.
    if (auto *frame = qobject_cast<QuorinWindow *>(window()))
        connect(frame, &QuorinWindow::givingUp, this, &DateField::forgetTyping, Qt::UniqueConnection);
    QDateEdit::focusInEvent(event);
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
    // The clerk gives the window up: the exit handler would hold it open with its message.
    if (QuorinWindow::leftToGiveUp(this, event)) {
        forgetTyping();
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    }
    if (!finishTyping())
        return; // refused: the focus is back here
    // A blankable date whose digits were all erased is blank again.
    if (m_blankAllowed && !hasDigits(lineEdit()->text()))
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
    if (watched == calendarWidget() && event->type() == QEvent::Show) {
        if (isBlank()) {
            const QDate today = Clock::today();
            calendarWidget()->setCurrentPage(today.year(), today.month());
        }
    } else if (watched == lineEdit() && m_typing
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                   || event->type() == QEvent::MouseButtonDblClick)) {
        // A click while typing moves the typing to the part under the pointer; the
        // line edit would let the spin box read the digits typed so far part by part.
        if (event->type() == QEvent::MouseButtonPress) {
            const int position = lineEdit()->cursorPositionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            m_typing->moveTo(int(m_typing->text().left(position).count(QLatin1Char('/'))));
            showTyping();
        }
        return true;
    } else if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !isBlank()) {
        // The part of the date under the pointer is selected, so that typing
        // replaces it (and runs on into the next parts).
        QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
    } else if (watched == lineEdit() && event->type() == QEvent::ChildPolished) {
        // The spin box's right-click menu is the line edit's own, whose "Colar" pastes
        // into the text part by part; here it pastes as Ctrl+V does.
        if (auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child())) {
            for (QAction *action : menu->actions()) {
                if (disconnect(action, SIGNAL(triggered()), lineEdit(), SLOT(paste()))
                    || disconnect(action, &QAction::triggered, lineEdit(), &QLineEdit::paste))
                    connect(action, &QAction::triggered, this, &DateField::pasteDate);
            }
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

// The calendar opens on the field's date: what is being typed is read first, kept or
// refused as on Tab, and a date refused opens no calendar.
void DateField::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionComboBox button;
    button.initFrom(this);
    button.editable = true;
    button.subControls = QStyle::SC_All;
    const bool onCalendarButton = style()->hitTestComplexControl(QStyle::CC_ComboBox, &button,
                                                                 event->position().toPoint(), this)
                                  == QStyle::SC_ComboBoxArrow;
    if (onCalendarButton && !finishTyping()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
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
