/*
 * Keeps the rows of a table in memory with a cursor, edit buffer, change log and a view that
 * filters and sorts them. Rows are read from a query, or start empty, and every row gets an id
 * that its bookmarks carry. Editing works on a copy of the current row's values that post() writes
 * back, marking the row as modified while its first values are kept for the delta. Filters and
 * calculated fields run with a temporary record and a special state, so field reads and writes go
 * to that record. Every change to the view or cursor goes through notifyReset, notifyRowChanged or
 * notifyScroll, which hold back their signals while controls are disabled.
 */
#include "platform/data/DataSet.h"

#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"

#include "platform/data/SqlQuery.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace quorin::data {

// values is indexed by field index and holds one entry per field; original is set the first time a
// row that was unchanged is modified or deleted; id never repeats within a dataset and is what a
// bookmark holds.
struct DataSet::Record {
    QVector<QVariant> values;
    std::unique_ptr<QVector<QVariant>> original; // as read, once changed
    quint64 id = 0;
    RowStatus status = RowStatus::Unchanged;
};

namespace {

// Restores a value when the scope ends, also on an error.
template <typename T>
class Restore
{
public:
    // Saves the current value and sets the new one; the destructor puts the saved value back, also
    // when the code in between throws.
    Restore(T &target, T value) : m_target(target), m_saved(target) { m_target = value; }
    ~Restore() { m_target = m_saved; }

private:
    T &m_target;
    T m_saved;
};

FieldSpec columnSpec(const ResultColumn &column)
{
    FieldSpec definition;
    definition.name = column.name;
    // A column of unknown type is read as a string.
    definition.type = column.type == FieldType::Unknown ? FieldType::String : column.type;
    definition.scale = column.scale;
    // Example: a column of 40 bytes gives a field of 10 characters; the size never falls below 1.
    if (isText(definition.type) && definition.type != FieldType::Memo)
        // The connection is UTF8: the database tells the size in bytes, four per character.
        definition.size = std::max(1, column.length / 4);
    // Memo and blob fields start with only the InUpdate flag, so they do not take part in locating
    // a row.
    if (definition.type == FieldType::Memo || definition.type == FieldType::Blob)
        definition.providerFlags = InUpdate;
    return definition;
}

// A value as the statement gives it, in the field's type.
QVariant readValue(const QVariant &raw, const FieldSpec &definition)
{
    // A null stays an invalid QVariant, whatever the field type.
    if (raw.isNull())
        return QVariant();
    switch (definition.type) {
    case FieldType::Decimal:
        // Decimals are brought to the field's scale.
        return QVariant::fromValue(convert::toDecimal(raw).rescaled(definition.scale));
    case FieldType::FixedChar:
        // A fixed-length text is padded with spaces, or cut, to exactly the field's size.
        return QVariant(raw.toString().leftJustified(definition.size, QLatin1Char(' '), true));
    case FieldType::Memo:
        return QVariant(QString::fromUtf8(raw.toByteArray()));
    default:
        return raw;
    }
}

// Names, codes and flags repeat from row to row: equal texts of a column share one
// copy. A column keeps only the texts it met last, in a small table by hash (two to a
// hash, so two frequent texts of one hash do not push each other out): a set of every
// text read grows with the rows, and its rehashing and freeing cost more than the read.
class SharedTexts
{
public:
    // A negative column count gives no columns.
    explicit SharedTexts(int columns) : m_columns(size_t(std::max(columns, 0))) {}

    // The value (a text) becomes the equal text met before in the column, if any.
    void share(int column, QVariant &value)
    {
        // The table holds 256 strings for each column and is only allocated when the first text
        // arrives.
        if (m_slots.empty()) // on the first text: a result without texts needs none
            m_slots.resize(m_columns * Slots);
        // Only called for values that hold a QString, so the cast matches the stored type.
        const QString &text = *static_cast<const QString *>(value.constData());
        // The mask 254 keeps the offset even, so each hash picks a pair of slots; example: a hash
        // ending in binary 101 gives offset 4, the pair at slots 4 and 5.
        QString *pair = &m_slots[size_t(column) * Slots + (qHash(text) & (Slots - 2))];
        // A hit in the second slot is moved to the first, so the text met last is always in front.
        if (pair[1] == text)
            std::swap(pair[0], pair[1]); // the text met last comes first
        if (pair[0] == text) {
            // The value is only replaced when it does not already share the stored copy's data.
            if (pair[0].constData() != text.constData())
                value = QVariant(pair[0]);
            return;
        }
        // On a miss the front text moves back, pushing out the older one, and the new text goes in
        // front.
        pair[1] = std::move(pair[0]);
        pair[0] = text;
    }

private:
    static constexpr size_t Slots = 256;
    size_t m_columns;
    std::vector<QString> m_slots;
};

int compareText(const QCollator &collator, const QVariant &a, const QVariant &b)
{
    // Nulls sort before any text and two nulls are equal; the other texts are compared by the
    // collator.
    const bool na = convert::isNull(a), nb = convert::isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    return collator.compare(a.toString(), b.toString());
}

} // namespace

DataSet::DataSet(QObject *parent)
    : QObject(parent)
{
}

DataSet::~DataSet() = default;

// --- Fields -------------------------------------------------------------------

Field *DataSet::addField(const FieldSpec &definition)
{
    // Fields can only be added while the dataset is closed; a name used before throws.
    checkInactive();
    if (findField(definition.name))
        throw UserError(QStringLiteral("Nome de campo repetido '%1'").arg(definition.name));
    auto field = std::make_unique<Field>(this, definition, int(m_fields.size()));
    // Fields added this way are persistent: they survive every reopen and decide which fields a
    // result may fill.
    field->m_persistent = true;
    m_fields.push_back(std::move(field));
    rebuildFieldLookup();
    return m_fields.back().get();
}

void DataSet::clearFields()
{
    checkInactive();
    // Clearing destroys the Field objects, so any pointer to them becomes invalid.
    m_fields.clear();
    rebuildFieldLookup();
}

void DataSet::copyStructure(const DataSet &from)
{
    clearFields();
    for (const auto &f : from.m_fields) {
        FieldSpec definition = f->definition();
        // The copy keeps each field's definition and origin table, not its values.
        addField(definition)->setOriginTable(f->originTable());
    }
}

Field *DataSet::findField(const QString &name) const
{
    // The lookup is by upper-cased name, so field names ignore case.
    const auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields.at(size_t(*it)).get();
}

Field *DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw UserError(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), name));
    return f;
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> list;
    for (const auto &f : m_fields)
        list << f.get();
    return list;
}

// Renumbers every field by its position and rebuilds the name map; it must run after every change
// to the field list.
void DataSet::rebuildFieldLookup()
{
    m_fieldIndex.clear();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = int(i);
        m_fieldIndex.insert(m_fields[i]->fieldName().toUpper(), int(i));
    }
}

void DataSet::defineFields(const QVector<FieldSpec> &columns, const QStringList &originTables)
{
    // Field objects of the same name are kept, so pointers and properties survive a reopen.
    std::vector<std::unique_ptr<Field>> old;
    // The old fields are moved out, so anything left in old at the end is destroyed.
    old.swap(m_fields);
    auto take = [&old](const QString &name) -> std::unique_ptr<Field> {
        for (auto &f : old) {
            if (f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        }
        return nullptr;
    };
    // Any persistent data field means the declared fields fix the layout: only they are filled, in
    // their own order.
    bool persistentData = false;
    for (const auto &f : old)
        persistentData = persistentData || (f->m_persistent && f->kind() == FieldKind::Data);

    auto place = [&](const FieldSpec &column, const QString &origin) {
        std::unique_ptr<Field> f = take(column.name);
        if (f)
            f->redefine(column, int(m_fields.size()));
        else
            f = std::make_unique<Field>(this, column, int(m_fields.size()));
        f->setOriginTable(origin);
        m_fields.push_back(std::move(f));
    };

    // Every old field is kept in its own order; each data field must match a result column by
    // name, or the open throws.
    if (persistentData) {
        for (auto &f : old) {
            if (!f)
                continue;
            if (f->kind() == FieldKind::Data) {
                qsizetype c = -1;
                for (qsizetype i = 0; i < columns.size() && c < 0; ++i) {
                    if (columns[i].name.compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                        c = i;
                }
                if (c < 0)
                    throw UserError(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), f->fieldName()));
                FieldSpec definition = f->definition();
                // A declared decimal of scale 0 takes the scale of the result column.
                if (definition.type == FieldType::Decimal && columns[c].type == FieldType::Decimal && definition.scale == 0)
                    definition.scale = columns[c].scale;
                f->m_spec = definition;
                f->setOriginTable(originTables.value(c));
            }
            f->m_index = int(m_fields.size());
            m_fields.push_back(std::move(f));
        }
    } else {
        // Without declared data fields the fields follow the result's columns, reusing the field
        // object of the same name; persistent fields, such as calculated ones, are added after
        // them.
        for (qsizetype i = 0; i < columns.size(); ++i)
            place(columns[i], originTables.value(i));
        for (auto &f : old) {
            if (f && f->m_persistent) {
                f->m_index = int(m_fields.size());
                m_fields.push_back(std::move(f));
            }
        }
    }
    rebuildFieldLookup();
    // The field setup runs after every definition, so flags and labels it sets come back on each
    // reopen.
    if (m_fieldSetup)
        m_fieldSetup(*this);
}

// --- Open and close ---------------------------------------------------------------

void DataSet::checkActive() const
{
    if (!isActive())
        throw UserError(QStringLiteral("%1: operação impossível com o conjunto de dados fechado").arg(objectName()));
}

void DataSet::checkInactive() const
{
    if (isActive())
        throw UserError(QStringLiteral("%1: operação impossível com o conjunto de dados aberto").arg(objectName()));
}

void DataSet::open()
{
    if (isActive())
        return;
    // beforeOpen runs before anything is read, so it can still set parameters or throw to stop the
    // open.
    if (beforeOpen)
        beforeOpen(*this);
    m_records.clear();
    try {
        internalOpen();
    } catch (...) {
        m_records.clear();
        m_view.clear();
        throw;
    }
    setState(DataSetState::Browse);
    rebuildView(nullptr);
    // An empty view has no current row (-1); otherwise the first row is current.
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    // Views are told of the new rows before afterOpen and afterScroll run.
    notifyReset();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Without a result the non-persistent fields from the last open are dropped and only the declared
// fields stay.
void DataSet::internalOpen()
{
    // No result: the persistent fields alone.
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [](const auto &f) { return !f->m_persistent; }),
                   m_fields.end());
    rebuildFieldLookup();
    if (m_fieldSetup)
        m_fieldSetup(*this);
}

void DataSet::createDataSet()
{
    if (isActive())
        close();
    // The qualified call runs this class's version even where a subclass overrides it, so no
    // statement is run and the dataset opens empty with its declared fields.
    DataSet::internalOpen();
    setState(DataSetState::Browse);
    rebuildView(nullptr);
    m_cursor = -1;
    m_bof = m_eof = true;
    notifyReset();
}

void DataSet::close()
{
    if (!isActive())
        return;
    // beforeClose runs while the rows are still there; a pending edit is then dropped, not posted.
    if (beforeClose)
        beforeClose(*this);
    m_editing = nullptr;
    m_buffer.clear();
    internalClose();
    m_records.clear();
    m_view.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    setState(DataSetState::Inactive);
    notifyReset();
}

void DataSet::emptyDataSet()
{
    // Empties an open dataset: a pending edit is dropped and the rows are removed without any
    // trace in the change log.
    checkActive();
    m_editing = nullptr;
    setState(DataSetState::Browse);
    m_records.clear();
    m_view.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    notifyReset();
}

void DataSet::loadFromQuery(SqlQuery &query, bool structureOnly)
{
    const QVector<ResultColumn> &columns = query.columns();
    QVector<FieldSpec> specs;
    QStringList origins;
    for (const ResultColumn &column : columns) {
        specs << columnSpec(column);
        origins << column.table;
    }
    defineFields(specs, origins);

    // Column -> field, and the definition each value is read with.
    QVector<int> target(columns.size(), -1);
    QVector<FieldSpec> read(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        if (Field *f = findField(specs[c].name); f && f->kind() == FieldKind::Data) {
            target[c] = f->index();
            read[c] = f->definition();
        }
    }
    // Values are only converted when declared fields may have types other than the columns'.
    const bool convertsDeclared = std::any_of(m_fields.begin(), m_fields.end(), [](const auto &f) {
        return f->m_persistent && f->kind() == FieldKind::Data;
    });
    // A pending edit or insert is dropped, since the rows it points to are about to be freed.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        m_editing = nullptr;
        m_buffer.clear();
        setState(DataSetState::Browse);
    }
    m_view.clear();
    m_records.clear();
    // With structureOnly the fields are defined and the query is finished without reading rows.
    if (structureOnly)
        query.finish();
    const int fieldTotal = fieldCount();
    const int columnTotal = int(columns.size());
    SharedTexts texts(columnTotal);
    while (!structureOnly && query.next()) {
        auto record = std::make_unique<Record>();
        // A column without a field leaves that entry an invalid QVariant.
        record->values = QVector<QVariant>(fieldTotal); // exactly sized: resize() would round the block up
        for (int c = 0; c < columnTotal; ++c) {
            if (target[c] < 0)
                continue;
            QVariant v = readValue(query.value(c), specs[c]);
            if (convertsDeclared && read[c].type != specs[c].type)
                v = field(target[c])->coerce(v);
            if (v.typeId() == QMetaType::QString)
                texts.share(c, v);
            record->values[target[c]] = std::move(v);
        }
        record->id = m_nextId++;
        // Calculated fields are filled as each row is read.
        calculate(*record);
        m_records.push_back(std::move(record));
    }
    // A closed dataset is left for open() to set up its view and cursor after this read.
    if (isActive()) { // new data for an open dataset: shown from its first row
        m_cursor = -1;
        rebuildView(nullptr);
        m_bof = true;
        m_eof = m_view.isEmpty();
        notifyReset();
        if (afterScroll)
            afterScroll(*this);
    }
}

// --- Calculation, filter, order -------------------------------------------------------

void DataSet::calculate(Record &record)
{
    // Without a handler the calculated fields keep their values.
    if (!onCalcFields)
        return;
    // The calculated fields are cleared first, so a field the handler does not set comes out null.
    for (const auto &f : m_fields) {
        if (f->kind() == FieldKind::Calculated)
            record.values[f->index()] = QVariant();
    }
    // While the handler runs, field reads and writes go to this record and the state is
    // CalcFields; both come back afterwards, also on an error.
    Restore<Record *> temp(m_temp, &record);
    Restore<DataSetState> state(m_state, DataSetState::CalcFields);
    onCalcFields(*this);
}

bool DataSet::accepts(Record &record)
{
    // Every row is accepted unless filtering is on and a filter is set.
    if (!m_filtered || !m_filter)
        return true;
    Restore<Record *> temp(m_temp, &record);
    Restore<DataSetState> state(m_state, DataSetState::Filter);
    return m_filter(*this);
}

// Example: "CODE; NAME" gives the indexes of CODE and NAME; an unknown name throws through
// fieldByName.
QVector<int> DataSet::fieldIndexes(const QString &names) const
{
    QVector<int> indexes;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        indexes << fieldByName(name.trimmed())->index();
    return indexes;
}

QStringList DataSet::orderFields() const
{
    // A named index wins over the field list; when it is not found the field list is used.
    if (!m_indexName.isEmpty()) {
        for (const Index &i : m_indexes) {
            if (i.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                return i.fields;
        }
    }
    return m_indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QVector<int> DataSet::orderFieldIndexes() const
{
    return fieldIndexes(orderFields().join(QLatin1Char(';')));
}

bool DataSet::orderCaseInsensitive() const
{
    for (const Index &i : m_indexes) {
        if (!m_indexName.isEmpty() && i.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            return i.options.caseInsensitive;
    }
    return false;
}

bool DataSet::orderDescending() const
{
    for (const Index &i : m_indexes) {
        if (!m_indexName.isEmpty() && i.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            return i.options.descending;
    }
    return false;
}

void DataSet::sortView()
{
    const QVector<int> keys = orderFieldIndexes();
    if (keys.isEmpty())
        return;
    // Text keys are compared with a Brazilian Portuguese collator; other keys go through
    // convert::compare.
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(orderCaseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const bool descending = orderDescending();
    const bool caseInsensitive = orderCaseInsensitive();
    QVector<bool> textKey;
    for (int k : keys)
        textKey << isText(field(k)->dataType());
    // A stable sort keeps rows with equal keys in their natural order, and the whole order is
    // reversed when the index is descending.
    std::stable_sort(m_view.begin(), m_view.end(), [&](const Record *a, const Record *b) {
        for (int i = 0; i < keys.size(); ++i) {
            const QVariant &x = a->values[keys[i]];
            const QVariant &y = b->values[keys[i]];
            const int c = textKey[i] ? compareText(collator, x, y) : convert::compare(x, y, caseInsensitive);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void DataSet::rebuildView(Record *keep)
{
    m_view.clear();
    m_view.reserve(qsizetype(m_records.size()));
    for (const auto &r : m_records) {
        // Deleted rows stay in the records for the delta but never show.
        if (r->status != RowStatus::Deleted && accepts(*r))
            m_view << r.get();
    }
    sortView();
    if (keep) {
        const qsizetype row = m_view.indexOf(keep);
        // Example: a kept row that is no longer shown, with the cursor at 5 and 3 rows left, puts
        // the cursor at row 2; an empty view gives -1.
        m_cursor = row >= 0 ? int(row) : std::min<int>(std::max(m_cursor, 0), int(m_view.size()) - 1);
    } else {
        // Without a row to keep the cursor keeps its position, limited to the last row, or moves
        // to 0 when it was -1 and there are rows.
        m_cursor = std::min<int>(m_cursor, int(m_view.size()) - 1);
        if (m_cursor < 0 && !m_view.isEmpty())
            m_cursor = 0;
    }
}

void DataSet::addIndex(const QString &name, const QString &fields, IndexOptions options)
{
    // Called only to check the fields, so an unknown one throws before anything changes.
    fieldIndexes(fields); // every field must exist
    // A new index replaces any index of the same name.
    deleteIndex(name);
    m_indexes.push_back({name, fields.split(QLatin1Char(';'), Qt::SkipEmptyParts), options});
}

void DataSet::deleteIndex(const QString &name)
{
    m_indexes.erase(std::remove_if(m_indexes.begin(), m_indexes.end(),
                                   [&](const Index &i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; }),
                    m_indexes.end());
    // Deleting the active index leaves the view without an order.
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        setIndexName(QString());
}

QStringList DataSet::indexNames() const
{
    QStringList names;
    for (const Index &i : m_indexes)
        names << i.name;
    return names;
}

void DataSet::setIndexName(const QString &name)
{
    if (!name.isEmpty()) {
        const bool known = std::any_of(m_indexes.begin(), m_indexes.end(), [&](const Index &i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw UserError(QStringLiteral("Índice '%1' não encontrado").arg(name));
    }
    // A pending edit is posted before the order changes; the index name and the field list exclude
    // each other.
    checkBrowseMode();
    m_indexName = name;
    m_indexFieldNames.clear();
    if (isActive()) {
        // The view is rebuilt around the current row, so the cursor stays on the same record where
        // it is still shown.
        rebuildView(current());
        notifyReset();
    }
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    fieldIndexes(fields);
    checkBrowseMode();
    m_indexFieldNames = fields;
    m_indexName.clear();
    if (isActive()) {
        rebuildView(current());
        notifyReset();
    }
}

void DataSet::setFilter(std::function<bool(const DataSet &)> accept)
{
    m_filter = std::move(accept);
    // A new filter only reshapes the view while filtering is on and the dataset is open.
    if (m_filtered && isActive()) {
        rebuildView(current());
        notifyReset();
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    checkBrowseMode();
    m_filtered = filtered;
    if (isActive()) {
        rebuildView(current());
        notifyReset();
    }
}

// --- Navigation ---------------------------------------------------------------------

DataSet::Record *DataSet::current() const
{
    // Returns nullptr when there is no current row.
    return m_cursor >= 0 && m_cursor < m_view.size() ? m_view[m_cursor] : nullptr;
}

void DataSet::setCursor(int row, bool notify)
{
    // Moving the cursor posts a pending edit first; row is clamped into the view.
    checkBrowseMode();
    const int previous = m_cursor;
    m_cursor = m_view.isEmpty() ? -1 : std::clamp(row, 0, int(m_view.size()) - 1);
    // Listeners are only told when the cursor really moved.
    if (notify && previous != m_cursor)
        notifyScroll();
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    // recNo counts from 1, so setRecNo(1) selects the first row.
    m_bof = m_eof = false;
    setCursor(recNo - 1);
}

void DataSet::first()
{
    checkActive();
    setCursor(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void DataSet::last()
{
    checkActive();
    setCursor(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void DataSet::next()
{
    checkActive();
    // At the last row the cursor stays and only eof is set; a pending edit is still posted.
    if (m_cursor + 1 >= m_view.size()) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    setCursor(m_cursor + 1);
    m_bof = m_eof = false;
}

void DataSet::prior()
{
    checkActive();
    if (m_cursor <= 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    setCursor(m_cursor - 1);
    m_bof = m_eof = false;
}

// --- Values ---------------------------------------------------------------------------

QVariant DataSet::fieldValue(int index) const
{
    // A filter or calculation reads its temporary record first, then an edit reads the buffer, and
    // otherwise the current row is read; a field index out of range gives null.
    if (m_temp)
        return m_temp->values.value(index);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.value(index);
    const Record *r = current();
    return r ? r->values.value(index) : QVariant();
}

void DataSet::setFieldValue(int index, const QVariant &value)
{
    const FieldKind kind = field(index)->kind();
    // During a calculation only non-data fields may be set, and they go straight into the record
    // being calculated.
    if (m_state == DataSetState::CalcFields && m_temp) {
        if (kind == FieldKind::Data)
            throw UserError(QStringLiteral("O campo '%1' não pode ser alterado").arg(field(index)->fieldName()));
        m_temp->values[index] = value;
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw UserError(QStringLiteral("%1: o conjunto de dados não está em edição nem em inclusão").arg(objectName()));
    // Values set while editing stay in the buffer until post() writes them to the row.
    m_buffer[index] = value;
    m_bufferModified = true;
    notifyRowChanged(m_cursor);
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= m_view.size())
        return QVariant();
    // The row being edited shows its buffer, so views see unposted values.
    if (row == m_cursor && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer.value(fieldIndex);
    return m_view[row]->values.value(fieldIndex);
}

Bookmark DataSet::bookmarkAt(int row) const
{
    // A row out of range gives an empty bookmark.
    return row >= 0 && row < m_view.size() ? Bookmark{m_view[row]->id} : Bookmark{};
}

int DataSet::rowOf(const Bookmark &b) const
{
    // A bookmark is looked up now and then (a kept row, a grid's selection): a scan of
    // the shown rows costs less than an index of every row kept up through each load.
    const auto shown = std::find_if(m_view.cbegin(), m_view.cend(), [&](const Record *r) { return r->id == b.id; });
    return shown == m_view.cend() ? -1 : int(shown - m_view.cbegin());
}

// --- Editing --------------------------------------------------------------------------

void DataSet::setState(DataSetState state)
{
    // stateChanged is only emitted on a real change.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void DataSet::startEditing(DataSetState state, int insertAt)
{
    if (state == DataSetState::Edit) {
        // Edit copies the current row's values into the buffer; edit() sees to it that a current
        // row exists.
        m_editing = current();
        m_buffer = m_editing->values;
    } else {
        auto record = std::make_unique<Record>();
        record->values.resize(fieldCount());
        record->id = m_nextId++;
        record->status = RowStatus::Inserted;
        Record *r = record.get();
        // Natural order: before the row it is inserted at, or at the end.
        Record *before = insertAt < m_view.size() ? m_view[insertAt] : nullptr;
        auto pos = std::find_if(m_records.begin(), m_records.end(), [&](const auto &p) { return p.get() == before; });
        m_records.insert(pos, std::move(record));
        // The new row is shown at insertAt and becomes current at once, before it is posted.
        m_view.insert(insertAt, r);
        m_cursor = insertAt;
        m_editing = r;
        m_buffer = r->values;
    }
    m_bufferModified = false;
    setState(state);
    if (state == DataSetState::Insert) {
        // While controls are disabled the insert is folded into a later reset.
        if (m_disableCount == 0)
            emit rowInserted(m_cursor);
        else
            m_pendingReset = true;
        notifyScroll();
    }
}

void DataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // Editing an empty dataset starts an insert instead.
    if (m_view.isEmpty()) {
        insert();
        return;
    }
    startEditing(DataSetState::Edit, m_cursor);
}

void DataSet::insert()
{
    checkActive();
    checkBrowseMode();
    // Inserts before the current row, or at row 0 when there is none.
    startEditing(DataSetState::Insert, std::max(m_cursor, 0));
}

void DataSet::append()
{
    checkActive();
    checkBrowseMode();
    startEditing(DataSetState::Insert, int(m_view.size()));
}

void DataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // beforePost runs before anything is written, so it can throw to keep the edit open.
    if (beforePost)
        beforePost(*this);
    Record *r = m_editing;
    // The original values are saved only the first time an unchanged row is changed, so they stay
    // the values as read; an inserted row keeps its Inserted status.
    if (m_state == DataSetState::Edit && m_bufferModified && r->status == RowStatus::Unchanged) {
        r->original = std::make_unique<QVector<QVariant>>(r->values);
        r->status = RowStatus::Modified;
    }
    // An edit that set no value leaves the row as it was.
    if (m_state == DataSetState::Insert || m_bufferModified)
        r->values = m_buffer;
    m_editing = nullptr;
    m_buffer.clear();
    m_bufferModified = false;
    setState(DataSetState::Browse);
    // Calculated fields are worked out again from the posted values.
    calculate(*r);
    // With an order or a filter the posted row may move or drop out of view, so the view is
    // rebuilt around it.
    if (!orderFields().isEmpty() || m_filtered) {
        rebuildView(r);
        notifyReset();
    } else {
        notifyRowChanged(m_cursor);
    }
}

void DataSet::cancel()
{
    if (m_state == DataSetState::Insert) {
        Record *r = m_editing;
        const int row = int(m_view.indexOf(r));
        m_view.removeAt(row);
        m_records.erase(std::find_if(m_records.begin(), m_records.end(), [&](const auto &p) { return p.get() == r; }));
        m_editing = nullptr;
        m_buffer.clear();
        setState(DataSetState::Browse);
        // Example: cancelling an insert at the last of 3 rows leaves 2 rows and puts the cursor on
        // row 1.
        m_cursor = std::min<int>(row, int(m_view.size()) - 1);
        if (m_disableCount == 0)
            emit rowRemoved(row);
        else
            m_pendingReset = true;
        notifyScroll();
        return;
    }
    if (m_state == DataSetState::Edit) {
        m_editing = nullptr;
        m_buffer.clear();
        m_bufferModified = false;
        setState(DataSetState::Browse);
        notifyRowChanged(m_cursor);
    }
}

void DataSet::checkBrowseMode()
{
    // Posts any pending edit or insert; it can throw from beforePost.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void DataSet::deleteRecord()
{
    checkActive();
    // Deleting a row still being inserted just drops it.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    Record *r = current();
    if (!r)
        throw UserError(QStringLiteral("%1: operação impossível com o conjunto de dados vazio").arg(objectName()));
    const int row = m_cursor;
    m_view.removeAt(row);
    // A row inserted since the last merge is removed outright; any other row is kept as Deleted
    // with its values as read, so the delta can report it.
    if (r->status == RowStatus::Inserted) {
        m_records.erase(std::find_if(m_records.begin(), m_records.end(), [&](const auto &p) { return p.get() == r; }));
    } else {
        if (r->status == RowStatus::Unchanged)
            r->original = std::make_unique<QVector<QVariant>>(r->values);
        r->status = RowStatus::Deleted;
    }
    m_cursor = std::min<int>(row, int(m_view.size()) - 1);
    if (m_disableCount == 0)
        emit rowRemoved(row);
    else
        m_pendingReset = true;
    notifyScroll();
}

RowStatus DataSet::updateStatus() const
{
    const Record *r = current();
    return r ? r->status : RowStatus::Unchanged;
}

int DataSet::changeCount() const
{
    // Counts modified, inserted and deleted rows.
    return int(std::count_if(m_records.begin(), m_records.end(),
                             [](const auto &r) { return r->status != RowStatus::Unchanged; }));
}

QVector<DeltaRow> DataSet::delta() const
{
    QVector<DeltaRow> rows;
    // Rows come in natural order, not view order; an inserted row has no old values.
    for (const auto &r : m_records) {
        if (r->status == RowStatus::Unchanged)
            continue;
        DeltaRow d;
        d.bookmark = Bookmark{r->id};
        d.status = r->status;
        d.newValues = r->values;
        if (r->original)
            d.oldValues = *r->original;
        rows << d;
    }
    return rows;
}

void DataSet::mergeChangeLog(const QVector<Bookmark> &written)
{
    QSet<quint64> ids;
    ids.reserve(written.size());
    for (const Bookmark &b : written)
        ids.insert(b.id);
    for (const auto &r : m_records) {
        // The rows written become unchanged with no original; deleted rows among them are then
        // removed for good, and rows not named keep their status.
        if (r->status != RowStatus::Deleted && ids.contains(r->id)) {
            r->status = RowStatus::Unchanged;
            r->original.reset();
        }
    }
    std::erase_if(m_records, [&](const auto &r) { return r->status == RowStatus::Deleted && ids.contains(r->id); });
}

void DataSet::mergeChangeLog()
{
    QVector<Bookmark> all;
    // Every record is named, so the whole change log is merged.
    for (const auto &r : m_records)
        all << Bookmark{r->id};
    mergeChangeLog(all);
}

void DataSet::cancelUpdates()
{
    // A closed dataset holds no change to drop.
    if (!isActive())
        return;
    // A pending edit or insert is dropped first.
    cancel();
    Record *keep = current();
    for (auto it = m_records.begin(); it != m_records.end();) {
        Record *r = it->get();
        // Inserted rows are removed; if the current row was one of them, the view falls back to
        // the cursor's position.
        if (r->status == RowStatus::Inserted) {
            if (r == keep)
                keep = nullptr;
            it = m_records.erase(it);
            continue;
        }
        // Modified and deleted rows get their values as read back and show again.
        if (r->original) {
            r->values = *r->original;
            r->original.reset();
        }
        r->status = RowStatus::Unchanged;
        ++it;
    }
    rebuildView(keep);
    notifyReset();
}

// --- Bookmarks and search ----------------------------------------------------------------

Bookmark DataSet::bookmark() const
{
    const Record *r = current();
    // An empty dataset gives an empty bookmark.
    return r ? Bookmark{r->id} : Bookmark{};
}

bool DataSet::bookmarkValid(const Bookmark &b) const
{
    return rowOf(b) >= 0;
}

void DataSet::gotoBookmark(const Bookmark &b)
{
    checkActive();
    const int row = rowOf(b);
    // A bookmark of a row that is filtered out or deleted is not found and throws.
    if (row < 0)
        throw UserError(QStringLiteral("%1: registro não encontrado").arg(objectName()));
    m_bof = m_eof = false;
    setCursor(row);
}

int DataSet::matchRow(const QVector<int> &fieldIndexes, const QVariantList &values, LocateOptions options) const
{
    if (fieldIndexes.size() != values.size())
        throw UserError(QStringLiteral("%1: a chave tem %2 campos e %3 valores")
                            .arg(objectName()).arg(fieldIndexes.size()).arg(values.size()));
    QVariantList wanted;
    // The values are converted to the fields' types before comparing.
    for (int i = 0; i < fieldIndexes.size(); ++i)
        wanted << field(fieldIndexes[i])->coerce(values[i]);
    for (int row = 0; row < m_view.size(); ++row) {
        bool match = true;
        for (int i = 0; i < fieldIndexes.size() && match; ++i) {
            const QVariant &v = m_view[row]->values[fieldIndexes[i]];
            // A partial key matches a text that starts with the value; a null field and non-text
            // fields need an exact match.
            if (options.partialKey && isText(field(fieldIndexes[i])->dataType()) && !convert::isNull(v)) {
                match = v.toString().startsWith(wanted[i].toString(),
                                                options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                match = convert::compare(v, wanted[i], options.caseInsensitive) == 0;
            }
        }
        // The first matching row of the view wins.
        if (match)
            return row;
    }
    return -1;
}

bool DataSet::locate(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    checkActive();
    // A pending edit is posted before searching; on no match the cursor stays where it was.
    checkBrowseMode();
    const int row = matchRow(fieldIndexes(keyFields), values, options);
    if (row < 0)
        return false;
    m_bof = m_eof = false;
    setCursor(row);
    return true;
}

bool DataSet::locate(const QString &keyField, const QVariant &value, LocateOptions options)
{
    return locate(keyField, QVariantList{value}, options);
}

QVariant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    checkActive();
    // Reads the value without moving the cursor; no match gives null.
    const int row = matchRow(fieldIndexes(keyFields), values, {});
    return row < 0 ? QVariant() : m_view[row]->values[fieldByName(resultField)->index()];
}

void DataSet::findNearest(const QVariantList &values)
{
    checkActive();
    const QVector<int> keys = orderFieldIndexes();
    if (keys.isEmpty())
        throw UserError(QStringLiteral("%1: nenhum índice ativo").arg(objectName()));
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(orderCaseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const bool descending = orderDescending();
    QVariantList wanted;
    // Only as many keys are used as values are given.
    for (int i = 0; i < values.size() && i < keys.size(); ++i)
        wanted << field(keys[i])->coerce(values[i]);
    // Example: ascending codes 10, 20, 30; looking for 25 stops at row 2 (30), looking for 40
    // finds no row and lands on the last one.
    int found = int(m_view.size()) - 1;
    for (int row = 0; row < m_view.size(); ++row) {
        int c = 0;
        for (int i = 0; i < wanted.size() && c == 0; ++i) {
            const QVariant &v = m_view[row]->values[keys[i]];
            c = isText(field(keys[i])->dataType()) ? compareText(collator, v, wanted[i])
                                                   : convert::compare(v, wanted[i], orderCaseInsensitive());
        }
        // The first row at or past the wanted key in the index's direction is taken.
        if (descending ? c <= 0 : c >= 0) {
            found = row;
            break;
        }
    }
    m_bof = m_eof = false;
    setCursor(found);
}

// --- Controls -------------------------------------------------------------------------------

void DataSet::disableControls()
{
    // Calls nest: signals stay held until every disableControls has its enableControls.
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // An extra enableControls does nothing.
    if (m_disableCount == 0)
        return;
    // Any changes held back come out as one reset and one cursor change.
    if (--m_disableCount == 0 && m_pendingReset) {
        m_pendingReset = false;
        emit layoutReset();
        emit currentChanged(m_cursor);
    }
}

void DataSet::notifyReset()
{
    // While controls are disabled every kind of notification is folded into one pending reset.
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    emit layoutReset();
    emit currentChanged(m_cursor);
}

void DataSet::notifyRowChanged(int row)
{
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    emit rowChanged(row);
}

void DataSet::notifyScroll()
{
    if (m_disableCount > 0)
        m_pendingReset = true;
    else
        emit currentChanged(m_cursor);
    // afterScroll runs even while controls are disabled.
    if (afterScroll)
        afterScroll(*this);
}

} // namespace quorin::data
