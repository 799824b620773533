#pragma once

#include "platform/data/DataSet.h"

#include <QLineEdit>
#include <QPointer>

namespace quorin::data {

// An edit bound to a field of a dataset: it shows the field of the current row and,
// while the dataset is being edited, writes what was typed into the field when the
// edit is left. Typing alone never changes the dataset. A number field the clerk
// emptied, or a text that does not convert, is refused with the focus back here, so
// the row never keeps another value than the edit shows once it is left.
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

    // Hands what was typed to the row being edited, as leaving the edit does; a save
    // calls it for the edit still being typed in. Throws when the text is refused.
    void writeBack();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:

    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    bool m_writing = false;
    // Typed into since the row's value was last shown or handed over. The line edit's
    // modified flag alone does not tell: a filter that completes what is typed (a lone
    // comma read as "0,") sets the text anew, which clears that flag.
    bool m_typedInto = false;
};

} // namespace quorin::data
