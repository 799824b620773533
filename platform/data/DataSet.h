#pragma once

#include "platform/data/Field.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>


namespace quorin::data {

class SqlQuery;

// Marks a row for the life of the dataset's data (sorting and filtering keep it).
struct Bookmark {
    quint64 id = 0;
    bool isValid() const { return id != 0; }
    friend bool operator==(const Bookmark &a, const Bookmark &b) { return a.id == b.id; }
    friend bool operator!=(const Bookmark &a, const Bookmark &b) { return a.id != b.id; }
};
inline size_t qHash(const Bookmark &b, size_t seed = 0) { return ::qHash(b.id, seed); }

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };
enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text values match as prefixes
};

struct IndexOptions {
    bool descending = false;
    bool caseInsensitive = false;
};

// One change of the change log, as the provider writes it back.
struct DeltaRow {
    Bookmark bookmark;
    RowStatus status = RowStatus::Unchanged;
    QVector<QVariant> oldValues; // as read (empty for an inserted row)
    QVector<QVariant> newValues; // as posted (the read values for a deleted row)
};

// An in-memory dataset: typed fields, rows, a current row, editing with a change log,
// bookmarks, named sort indexes, a row filter, locate and nearest match. Data-aware
// controls follow it through its signals, which DisableControls holds back.
class DataSet : public QObject
{
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- Fields ---------------------------------------------------------------
    // Declares a persistent field (dataset closed). With persistent data fields only
    // they are kept from a result; without them every result column becomes a field,
    // followed by the persistent calculated and internal fields.
    Field *addField(const FieldSpec &definition);
    void clearFields();
    // Persistent fields like those of another dataset (for an empty working copy).
    void copyStructure(const DataSet &from);
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields.at(size_t(index)).get(); }
    Field *findField(const QString &name) const;
    Field *fieldByName(const QString &name) const; // throws UserError when absent
    QList<Field *> fields() const;
    // Runs after the fields are made on every open: labels, formats, tags, flags.
    void setFieldSetup(std::function<void(DataSet &)> setup) { m_fieldSetup = std::move(setup); }

    // --- State ----------------------------------------------------------------
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    // Opens empty with the persistent fields (a dataset without a provider).
    void createDataSet();
    void emptyDataSet();

    // --- Navigation -----------------------------------------------------------
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.isEmpty(); }
    int recNo() const { return m_cursor + 1; } // 0 when empty
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    // --- Editing --------------------------------------------------------------
    void edit();
    void insert(); // before the current row
    void append(); // after the last row
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts a pending edit
    bool isModified() const { return m_bufferModified; }
    RowStatus updateStatus() const;
    int changeCount() const;
    QVector<DeltaRow> delta() const;
    // The written rows leave the change log; a failed row keeps its change.
    void mergeChangeLog(const QVector<Bookmark> &written);
    void mergeChangeLog();
    void cancelUpdates(); // drops every change; nothing to do when closed

    // --- Bookmarks ------------------------------------------------------------
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &b) const;
    void gotoBookmark(const Bookmark &b); // throws when the row is gone

    // --- Search ---------------------------------------------------------------
    // keyFields: "A" or "A;B"; moves to the first match and returns true.
    bool locate(const QString &keyFields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &keyField, const QVariant &value, LocateOptions options = {});
    // The value of resultField in the first match, without moving; null when none.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;
    // Moves to the first row at or after the values in the current order.
    void findNearest(const QVariantList &values);

    // --- Order ----------------------------------------------------------------
    void addIndex(const QString &name, const QString &fields, IndexOptions options = {});
    void deleteIndex(const QString &name);
    QStringList indexNames() const;
    void setIndexName(const QString &name); // "" for the natural order
    QString indexName() const { return m_indexName; }
    // Ascending, case-sensitive order by the fields ("A;B"); clears the index name.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexFieldNames; }
    // The fields of the current order (index or field names).
    QStringList orderFields() const;

    // --- Filter ---------------------------------------------------------------
    // The predicate reads the candidate row through the fields.
    void setFilter(std::function<bool(const DataSet &)> accept);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }

    // --- Controls -------------------------------------------------------------
    void disableControls();
    void enableControls(); // the controls catch up with every change at once
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- Events (may throw: the action that raised them stops) -----------------
    std::function<void(DataSet &)> beforeOpen;
    std::function<void(DataSet &)> afterOpen;
    std::function<void(DataSet &)> beforeClose;
    std::function<void(DataSet &)> beforePost;
    std::function<void(DataSet &)> afterScroll;
    std::function<void(DataSet &)> onCalcFields;

    // --- Rows by position, for models and controls ------------------------------
    QVariant valueAt(int row, int fieldIndex) const;
    Bookmark bookmarkAt(int row) const;
    int rowOf(const Bookmark &b) const; // -1 when not shown
    int currentRow() const { return m_cursor; }

    // Used by Field.
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant &value);

    // Loads a result: defines the fields from its columns and reads every row (only
    // the structure when structureOnly). Used by providers.
    void loadFromQuery(SqlQuery &query, bool structureOnly = false);

signals:
    void layoutReset();          // everything may have changed
    void rowChanged(int row);    // values of one row
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row); // the current row moved
    void stateChanged();

protected:
    // Fills the dataset on open; the base creates it empty from the persistent fields.
    virtual void internalOpen();
    virtual void internalClose() {}
    void checkActive() const;
    void checkInactive() const;

private:
    struct Record;
    struct Index {
        QString name;
        QStringList fields;
        IndexOptions options;
    };

    void defineFields(const QVector<FieldSpec> &columns, const QStringList &originTables);
    void rebuildFieldLookup();
    void calculate(Record &record);
    bool accepts(Record &record);
    void rebuildView(Record *keep);
    void sortView();
    QVector<int> orderFieldIndexes() const;
    bool orderCaseInsensitive() const;
    bool orderDescending() const;
    void setCursor(int row, bool notify = true);
    Record *current() const;
    int matchRow(const QVector<int> &fieldIndexes, const QVariantList &values, LocateOptions options) const;
    QVector<int> fieldIndexes(const QString &names) const;
    void setState(DataSetState state);
    void startEditing(DataSetState state, int insertAt);
    void notifyReset();
    void notifyRowChanged(int row);
    void notifyScroll();

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name -> index
    std::function<void(DataSet &)> m_fieldSetup;
    std::vector<std::unique_ptr<Record>> m_records; // natural order, deleted rows included
    QVector<Record *> m_view;                       // shown rows: filtered and ordered
    quint64 m_nextId = 1;
    int m_cursor = -1;
    bool m_bof = true;
    bool m_eof = true;

    DataSetState m_state = DataSetState::Inactive;
    DataSetState m_stateBeforeTemp = DataSetState::Inactive;
    QVector<QVariant> m_buffer; // the row being edited or inserted
    bool m_bufferModified = false;
    Record *m_editing = nullptr;
    Record *m_temp = nullptr; // the row being calculated or filtered

    std::vector<Index> m_indexes;
    QString m_indexName;
    QString m_indexFieldNames;
    std::function<bool(const DataSet &)> m_filter;
    bool m_filtered = false;

    int m_disableCount = 0;
    bool m_pendingReset = false;
};

} // namespace quorin::data
