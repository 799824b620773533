#pragma once

#include "platform/data/DataSet.h"

#include <QLineEdit>
#include <QPointer>

namespace quorin::data {

// An edit bound to a field of a dataset: it shows the field of the current row and,
// while the dataset is being edited, writes what was typed into the field when the
// edit is left. Typing alone never changes the dataset.
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    void bind(DataSet *dataSet, const QString &fieldName);
    void setDataField(const QString &fieldName) { bind(m_dataSet, fieldName); }
    DataSet *dataSet() const { return m_dataSet; }
    QString dataField() const { return m_fieldName; }
    Field *field() const; // nullptr when unbound or absent

    // Shows the current row's value again.
    void refresh();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void writeBack();

    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    bool m_writing = false;
};

} // namespace quorin::data
