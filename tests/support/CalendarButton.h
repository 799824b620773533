#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace quorin::test {

// A click on a date field's calendar button (its ▼).
inline void clickCalendarButton(QDateEdit *field)
{
    QStyleOptionComboBox button;
    button.initFrom(field);
    button.editable = true;
    const QRect arrow =
        field->style()->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, field);
    QTest::mouseClick(field, Qt::LeftButton, {}, arrow.center());
    QApplication::processEvents();
}

inline bool calendarShown(QDateEdit *field)
{
    return field->calendarWidget()->window()->isVisible();
}

// The open calendar's days, where the keys of a clerk picking a day go.
inline QAbstractItemView *calendarDays(QDateEdit *field)
{
    return field->calendarWidget()->findChild<QAbstractItemView *>();
}

} // namespace quorin::test
