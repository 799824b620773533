/*
 * Watches the fields a search read and drops the search's result once any of them holds another
 * value. The constructor connects each field's change signal according to its widget kind.
 * searched() takes a snapshot of every value and marks the result as held. Every change then
 * compares the current values with that snapshot. drop() clears the flag before it runs the
 * action, so the action runs at most once per search.
 */
#include "platform/ui/SearchKeys.h"

#include "platform/ui/ErrorGuard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace quorin {

namespace {

// Reads a field as a comparable value: the text of an edit or combo, the date-time of a date box,
// or the checked state of a button. Any other widget gives a null QVariant that never changes.
QVariant valueOf(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(field))
        return date->dateTime();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(field))
        return button->isChecked();
    return {};
}

} // namespace

SearchKeys::SearchKeys(const QList<QWidget *> &fields, std::function<void()> drop, QObject *owner)
    : QObject(owner), m_fields(fields), m_drop(std::move(drop))
{
    for (QWidget *field : fields) {
        // A widget of any other kind is not connected, so a change in it never drops the result.
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            connect(edit, &QLineEdit::textChanged, this, &SearchKeys::fieldChanged);
        else if (auto *date = qobject_cast<QDateTimeEdit *>(field))
            connect(date, &QDateTimeEdit::dateTimeChanged, this, &SearchKeys::fieldChanged);
        else if (auto *combo = qobject_cast<QComboBox *>(field))
            connect(combo, &QComboBox::currentTextChanged, this, &SearchKeys::fieldChanged);
        else if (auto *button = qobject_cast<QAbstractButton *>(field))
            connect(button, &QAbstractButton::toggled, this, &SearchKeys::fieldChanged);
    }
}

QVariantList SearchKeys::values() const
{
    QVariantList values;
    // One entry per field in the constructor's order, so two snapshots compare position by
    // position.
    for (const QWidget *field : m_fields)
        values << valueOf(field);
    return values;
}

void SearchKeys::searched()
{
    m_searched = values();
    m_holdsResult = true;
}

void SearchKeys::fieldChanged()
{
    // A value set back as the search had it (a field filled again by the window) leaves
    // the result standing.
    if (m_holdsResult && values() != m_searched)
        drop();
}

void SearchKeys::drop()
{
    // Cleared first: if the drop action itself clears a field, that change finds no result held
    // and does not run the action a second time.
    m_holdsResult = false;
    runGuarded(m_drop);
}

} // namespace quorin
