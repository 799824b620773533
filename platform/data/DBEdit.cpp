/*
 * Binds a line edit to a named field of a DataSet. bind subscribes to the dataset's signals so
 * that refresh shows the current row's display text. writeBack hands the typed text to
 * Field::setAsString, but only while the dataset is in Edit or Insert. m_typedInto and the line
 * edit's modified flag decide whether there is anything to hand over. m_writing keeps refreshes
 * that happen during the write from replacing the text. Leaving the edit, and Enter where it does
 * not move the focus, call writeBack through runGuarded.
 */
#include "platform/data/DBEdit.h"

#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/QuorinWindow.h"

#include <QFocusEvent>

namespace quorin::data {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited fires only for the user's typing and not for setText, so a refresh never sets
    // this flag.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typedInto = true; });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // Where Enter moves the focus on, leaving the edit has handed its text already.
        if (!EnterNavigation::isInstalled() || !EnterNavigation::movesFocusFrom(this))
            runGuarded([this] { writeBack(); });
    });
}

void DBEdit::bind(DataSet *dataSet, const QString &fieldName)
{
    // Every connection from the previous dataset to this edit is dropped, so a rebound edit no
    // longer refreshes from its old dataset.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        connect(dataSet, &DataSet::layoutReset, this, &DBEdit::refresh);
        connect(dataSet, &DataSet::currentChanged, this, &DBEdit::refresh);
        // Changes to other rows are ignored.
        connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
            if (m_dataSet && row == m_dataSet->currentRow())
                refresh();
        });
    }
    refresh();
}

Field *DBEdit::field() const
{
    return m_dataSet ? m_dataSet->findField(m_fieldName) : nullptr;
}

void DBEdit::refresh()
{
    // A refresh reached while setAsString runs is skipped, so it cannot replace the text being
    // handed over or clear m_typedInto.
    if (m_writing)
        return;
    const Field *f = field();
    // 32767 is QLineEdit's default limit. Example: a text field of size 10 limits typing to 10
    // characters.
    setMaxLength(f && isText(f->dataType()) && f->size() > 0 ? f->size() : 32767);
    setText(f && m_dataSet->isActive() ? f->displayText() : QString());
    m_typedInto = false;
}

void DBEdit::writeBack()
{
    Field *f = field();
    // When nothing was typed, leaving the edit never touches the row.
    if (!f || !(m_typedInto || isModified()))
        return;
    const DataSetState state = m_dataSet->state();
    // Outside Edit and Insert the typed text is not written and stays shown until the next
    // refresh.
    if (state != DataSetState::Edit && state != DataSetState::Insert)
        return;
    if (isNumeric(f->dataType()))
        requireAmount(this);
    m_writing = true;
    try {
        f->setAsString(text());
    } catch (...) {
        // The flag is reset so refreshes work again, and the focus goes back to the edit.
        // m_typedInto stays set, so the next time the edit is left the write is tried again.
        m_writing = false;
        setFocus();
        throw;
    }
    m_writing = false;
    m_typedInto = false;
    setModified(false);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or a pop-up holds the focus for a moment: the edit is not left.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The clerk gives the window up: what was typed is not kept.
    if (QuorinWindow::leftToGiveUp(this, event))
        return;
    runGuarded([this] { writeBack(); });
}

} // namespace quorin::data
