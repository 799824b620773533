#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/NamedConnection.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/StoredProc.h"

#include <QHash>
#include <QObject>
#include <map>
#include <memory>

namespace quorin::data {

struct ParamSpec {
    QString name;
    FieldType type = FieldType::Unknown;
};

// How a field of a chain shows: its label, display format and visibility.
struct FieldLook {
    QString name;
    QString label;
    QString format;
    bool visible = true;
};

// A chain: a query, its provider and a client dataset over it. A writable chain
// names the table written, the columns that locate a row (none: every column read)
// and the columns an update may write (none: every column of the table).
struct ChainSpec {
    QString query;
    QString provider;
    QString client;
    QVector<ParamSpec> params;
    QString table;
    QStringList locator;
    QStringList written;
    bool multiRecordUpdates = false;
    bool allowCommandText = false;
    bool disableDeletes = false;
    QVector<FieldLook> fields;
    QVector<FieldSpec> internalFields; // kept with the rows, never read or written
};

// A stored-procedure component.
struct ProcSpec {
    QString component;
    QString procedure;
    QVector<ParamSpec> params;
};

// How the report engine opens a report data connection.
enum class ReportOpen {
    Reopen,  // its handler closes the dataset when open and opens it again
    Default, // no handler: the engine's default open and restore
};

// A data module: one named connection ("QVT") and the components that work on it,
// each found by its component name (also its objectName()).
class DataModule : public QObject
{
    Q_OBJECT
public:
    // objectName: the module's name ("dmQuorin"); the Qt connection is named after it.
    explicit DataModule(const QString &objectName, QObject *parent = nullptr);
    ~DataModule() override;

    NamedConnection &SQLCntBanco() { return *m_connection; }
    // Where the module's statements get their connection (reconnecting when closed).
    ConnectionSource connection() const;

    // Components by name; UserError when the module has none of that name.
    ClientDataSet &cds(const QString &name) const;
    SimpleDataSet &sds(const QString &name) const;
    SqlQuery &query(const QString &name) const;
    DataSetProvider &provider(const QString &name) const;
    StoredProc &storedProc(const QString &name) const;
    // Every statement of the module (the queries of the chains and simple datasets
    // and the procedure calls), for checks against a database.
    QList<SqlQuery *> statements() const;
    QStringList storedProcNames() const;

    SimpleDataSet &addSimpleDataSet(const QString &name, const QString &sql, const QVector<ParamSpec> &params = {});
    ClientDataSet &addChain(const ChainSpec &definition, const QString &sql);
    StoredProc &addStoredProc(const ProcSpec &definition);
    // A report dataset with its report data connection; the caller sets its
    // parameter filler as the dataset's beforeOpen handler.
    SimpleDataSet &addReportDataSet(const QString &dataSetName, const QString &sql,
                                    const QString &connectionName, ReportOpen open = ReportOpen::Reopen);

protected:
    // Called for every report dataset added, before it is registered (calculated fields).
    virtual void prepareReportDataSet(SimpleDataSet &dataSet) { Q_UNUSED(dataSet); }
    // The statement of that name in the module's catalog; UserError when absent.
    static QString statement(const QHash<QString, QString> &catalog, const QString &name);

private:
    template <typename T>
    T &find(const std::map<QString, T *> &components, const QString &name) const;

    std::unique_ptr<NamedConnection> m_connection;
    std::map<QString, std::unique_ptr<SqlQuery>> m_queries;
    std::map<QString, std::unique_ptr<DataSetProvider>> m_providers;
    std::map<QString, std::unique_ptr<StoredProc>> m_procs;
    std::map<QString, ClientDataSet *> m_dataSets; // children of the module
    std::map<QString, SqlQuery *> m_queryIndex;
    std::map<QString, DataSetProvider *> m_providerIndex;
    std::map<QString, StoredProc *> m_procIndex;
};

} // namespace quorin::data
