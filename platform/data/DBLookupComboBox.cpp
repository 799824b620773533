#include "platform/data/DBLookupComboBox.h"

#include "platform/data/Conversion.h"
#include "platform/ui/Controls.h"

#include <QLineEdit>

namespace quorin::data {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_list || index < 0)
            return;
        // The line picked, not the first line of its key: a list may hold one key on
        // several lines (a shipment number with two dates).
        const QVariant key = itemData(index);
        const bool alreadyThere = m_list->currentRow() == index;
        m_moving = true;
        m_list->setRecNo(index + 1);
        // The list does not move to the line it is on (the first line after opening),
        // yet the fields bound to it must show the line picked.
        if (alreadyThere)
            emit m_list->currentChanged(index);
        m_moving = false;
        emit keyPicked(key);
    });
}

void DBLookupComboBox::setListSource(DataSet *list, const QString &keyField, const QString &listFields)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listFields = listFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list) {
        connect(list, &DataSet::layoutReset, this, &DBLookupComboBox::reload);
        connect(list, &DataSet::currentChanged, this, &DBLookupComboBox::followList);
    }
    reload();
}

void DBLookupComboBox::reload()
{
    fillLines();
    emit listLoaded();
}

void DBLookupComboBox::fillLines()
{
    const QSignalBlocker block(this);
    clear();
    if (!m_list || !m_list->isActive())
        return;
    const Field *key = m_list->fieldByName(m_keyField);
    QVector<const Field *> shown;
    for (const QString &name : std::as_const(m_listFields))
        shown << m_list->fieldByName(name);
    for (int row = 0; row < m_list->recordCount(); ++row) {
        QStringList parts;
        for (const Field *f : std::as_const(shown))
            parts << Field::displayText(m_list->valueAt(row, f->index()), *f);
        addItem(parts.join(QStringLiteral("  ")), m_list->valueAt(row, key->index()));
    }
    setCurrentIndex(-1);
}

void DBLookupComboBox::followList()
{
    if (m_moving || !m_list || !m_list->isActive())
        return;
    const QSignalBlocker block(this);
    setCurrentIndex(m_list->isEmpty() ? -1 : m_list->currentRow());
}

QVariant DBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

bool DBLookupComboBox::setKeyValue(const QVariant &key)
{
    if (!m_list || !m_list->isActive() || convert::isNull(key)) {
        setCurrentIndex(-1);
        return false;
    }
    bool found = false;
    try {
        found = m_list->locate(m_keyField, key);
    } catch (const ConversionError &) {
        found = false; // a code that is no number matches no line
    }
    const QSignalBlocker block(this);
    setCurrentIndex(found ? m_list->currentRow() : -1);
    return found;
}

CodeLookupPair::CodeLookupPair(QLineEdit *code, DBLookupComboBox *combo, QObject *parent)
    : QObject(parent), m_code(code), m_combo(combo)
{
    connect(code, &QLineEdit::textEdited, this, &CodeLookupPair::codeTyped);
    connect(combo, &DBLookupComboBox::keyPicked, this, [this](const QVariant &key) {
        m_code->setText(convert::toText(key));
    });
    connect(combo, &DBLookupComboBox::listLoaded, this, &CodeLookupPair::takeOnlyDigitsOfAWholeKey);
    takeOnlyDigitsOfAWholeKey();
}

void CodeLookupPair::prepare()
{
    if (DataSet *list = m_combo->listSource(); list && !list->isActive())
        list->open();
    clear();
}

void CodeLookupPair::takeOnlyDigitsOfAWholeKey()
{
    if (m_code->validator()) // the window chose what its code takes
        return;
    const DataSet *list = m_combo->listSource();
    const Field *key = list && list->isActive() ? list->findField(m_combo->keyField()) : nullptr;
    if (!key)
        return;
    switch (key->dataType()) {
    case FieldType::SmallInt: acceptWholeNumberTyping(m_code, 4); break;
    case FieldType::Integer: acceptWholeNumberTyping(m_code, 9); break;
    case FieldType::LargeInt: acceptWholeNumberTyping(m_code, 18); break;
    default: break; // a state, a plate: text
    }
}

void CodeLookupPair::clear()
{
    m_code->clear();
    m_combo->clearChoice();
}

QString CodeLookupPair::code() const
{
    return m_code->text();
}

void CodeLookupPair::codeTyped(const QString &text)
{
    const QString typed = text;
    m_combo->setKeyValue(text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()));
    if (m_code->text() != typed) // a bound edit follows the list: keep what was typed
        m_code->setText(typed);
}

} // namespace quorin::data
