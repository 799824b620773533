#pragma once

#include "platform/ui/TypedDate.h"

#include <QDateEdit>
#include <QVariant>
#include <optional>

namespace quorin {

// A date picker as the users know it from their other programs: Tab and Shift+Tab
// leave the field for the next or previous control, Left and Right move between the
// day, the month and the year, a click selects the part under the pointer, and the
// wheel changes only a date that has the focus.
//
// The digits typed are read together: eight in a row give exactly that date wherever
// the typing began, fewer change the parts they were typed into. A date that does not
// exist (31/02) is refused with a message: the field keeps the focus and shows it as
// typed to be corrected (Backspace and Delete erase in it, and it is checked again when
// the field is left), while its date stays the one before the typing. The calendar
// button reads the typing first, as Tab does. Escape, or activating a button that gives
// the window up ("Sair", "Cancelar": a click, its Alt shortcut), drops the typing and
// checks nothing; Tab or Enter onto such a button leaves the field as for any other
// control. A whole date pasted (Ctrl+V or the right-click "Colar") replaces the date, or
// is refused as a typed one is.
//
// A field may also be blank (a stored null): it then shows nothing, the first digit
// typed starts a date from today (so "12122026" gives 12/12/2026), its calendar opens
// on today's month, and emptying its text blanks it again when the focus leaves.
class DateField : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateField(const QDate &date, QWidget *parent = nullptr);

    // Lets the field be blank and makes it blank.
    void allowBlank();
    bool isBlank() const;
    // The date, or a null value when blank; a null or invalid value blanks the field.
    QVariant dateOrNull() const;
    void setDateOrNull(const QVariant &value);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveSection(int step);
    void startFromToday();
    bool typeKey(QKeyEvent *event);
    void showTyping();
    // Keeps the date typed, or refuses it. False when refused.
    bool finishTyping();
    // A date that does not exist stays shown as typed, its day selected for correction,
    // while the field keeps the date before the typing and the focus; the clerk is told.
    void refuseTyping();
    void forgetTyping();
    void pasteDate();
    bool holds(const QDate &day) const;
    void keepDate(const QDate &day);

    bool m_blankAllowed = false;
    std::optional<TypedDate> m_typing;
    QDate m_untyped;           // the date before the typing, blank included
    bool m_keepingTyped = false;
};

} // namespace quorin
