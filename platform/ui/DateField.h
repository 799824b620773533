#pragma once

#include <QDateEdit>
#include <QVariant>

namespace quorin {

// A date picker as the users know it from their other programs: Tab and Shift+Tab
// leave the field for the next or previous control, Left and Right move between the
// day, the month and the year, a click selects the part under the pointer, and the
// wheel changes only a date that has the focus.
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
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveSection(int step);
    void startFromToday();

    bool m_blankAllowed = false;
};

} // namespace quorin
