#pragma once

#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QPointer>

class QLineEdit;

namespace quorin::data {

// A drop-down list over a lookup list: it shows the list field(s) of every row and
// the current row's; picking a line moves the list to that row.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    // listFields: "NOM_VENDEDOR", or "A;B" to show several fields side by side.
    void setListSource(DataSet *list, const QString &keyField, const QString &listFields);
    DataSet *listSource() const { return m_list; }
    QString keyField() const { return m_keyField; }

    // The key of the chosen line; null when none is chosen.
    QVariant keyValue() const;
    // Chooses the line with the key and moves the list there; none when absent.
    bool setKeyValue(const QVariant &key);
    void clearChoice() { setCurrentIndex(-1); }

signals:
    void keyPicked(const QVariant &key); // the user chose a line
    void listLoaded();                   // the lines were read from the list again

private:
    void reload();
    void fillLines();
    void followList();

    QPointer<DataSet> m_list;
    QString m_keyField;
    QStringList m_listFields;
    bool m_moving = false;
};

// A code field beside a lookup combo over the same list: a picked name shows its
// code, a typed code shows its name (or none when the list has no such code). Once
// the list is read, a code of a whole-number key takes only the digits it holds.
class CodeLookupPair : public QObject
{
    Q_OBJECT
public:
    CodeLookupPair(QLineEdit *code, DBLookupComboBox *combo, QObject *parent = nullptr);

    // Opens the list unless it is open already and blanks both.
    void prepare();
    void clear();
    QString code() const;

private:
    void codeTyped(const QString &text);
    void takeOnlyDigitsOfAWholeKey();

    QLineEdit *m_code;
    DBLookupComboBox *m_combo;
};

} // namespace quorin::data
