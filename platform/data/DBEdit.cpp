#include "platform/data/DBEdit.h"

namespace quorin::data {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, &DBEdit::writeBack);
}

void DBEdit::bind(DataSet *dataSet, const QString &fieldName)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        connect(dataSet, &DataSet::layoutReset, this, &DBEdit::refresh);
        connect(dataSet, &DataSet::currentChanged, this, &DBEdit::refresh);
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
    if (m_writing)
        return;
    const Field *f = field();
    setMaxLength(f && isText(f->dataType()) && f->size() > 0 ? f->size() : 32767);
    setText(f && m_dataSet->isActive() ? f->displayText() : QString());
}

void DBEdit::writeBack()
{
    Field *f = field();
    if (!f || !isModified())
        return;
    const DataSetState state = m_dataSet->state();
    if (state != DataSetState::Edit && state != DataSetState::Insert)
        return;
    m_writing = true;
    try {
        f->setAsString(text());
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    setModified(false);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    writeBack();
}

} // namespace quorin::data
