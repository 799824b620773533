/*
 * Builds and owns a data module's components on one named connection: plain queries with providers
 * and client datasets, simple datasets, stored procedures and report datasets. Each component is
 * registered under its upper-cased name, so any later lookup by name ignores case and throws
 * UserError when nothing matches. The queries, providers and procedures are owned through unique
 * pointers, and the datasets are children of the module. Every statement gets its database through
 * connection(), which reconnects on each call, and the destructor removes all statements before
 * the connection goes.
 */
#include "platform/data/DataModule.h"

#include "platform/core/AbortError.h"
#include "platform/data/ReportDataRegistry.h"

namespace quorin::data {

namespace {

// Upper-casing is what makes every registry lookup ignore case, so "cdsX" and "CDSX" name the same
// component.
QString key(const QString &name)
{
    return name.toUpper();
}

// Declares each parameter by name and type, in the order of the specs.
void declare(Params &params, const QVector<ParamSpec> &specs)
{
    for (const ParamSpec &p : specs)
        params.add(p.name, p.type);
}

// The columns named get the flag, the others lose it.
void markOnly(DataSet &ds, const QStringList &columns, ProviderFlag flag)
{
    // An empty list leaves every flag as it is, which is how a chain with no locator or written
    // columns keeps the flags its fields already have.
    if (columns.isEmpty())
        return;
    for (Field *f : ds.fields()) {
        // The column list is matched without regard to case.
        const bool named = columns.contains(f->fieldName(), Qt::CaseInsensitive);
        f->setProviderFlags(named ? (f->providerFlags() | flag) : (f->providerFlags() & ~flag));
    }
}

} // namespace

// The Qt connection gets the module's name plus ".SQLCntBanco", so two modules with different
// names never share one.
DataModule::DataModule(const QString &objectName, QObject *parent)
    : QObject(parent), m_connection(std::make_unique<NamedConnection>(objectName + QStringLiteral(".SQLCntBanco")))
{
    setObjectName(objectName);
    // Connects at once, so a module that is built can run statements without any further call.
    m_connection->connect();
}

// The datasets are deleted by hand because they are children of the module; deleting a QObject
// child also removes it from its parent's list, so it is not deleted twice.
DataModule::~DataModule()
{
    // The datasets and statements go before the connection they run on.
    for (auto &entry : m_dataSets)
        delete entry.second;
    // The statement maps are cleared here so that the queries, providers and procedures are gone
    // before the connection member is destroyed.
    m_dataSets.clear();
    m_procs.clear();
    m_providers.clear();
    m_queries.clear();
}

ConnectionSource DataModule::connection() const
{
    NamedConnection *c = m_connection.get();
    // The source holds a raw pointer to the connection, so it is only usable while the module
    // lives; each call connects again if the connection was closed.
    return [c] {
        c->connect();
        return c->database();
    };
}

template <typename T>
T &DataModule::find(const std::map<QString, T *> &components, const QString &name) const
{
    const auto it = components.find(key(name));
    if (it == components.end())
        throw UserError(QStringLiteral("%1: componente '%2' não encontrado").arg(objectName(), name));
    return *it->second;
}

ClientDataSet &DataModule::cds(const QString &name) const
{
    return find(m_dataSets, name);
}

SimpleDataSet &DataModule::sds(const QString &name) const
{
    // Simple datasets are kept in the same map as the chains' client datasets; the cast tells them
    // apart and turns a wrong kind into a UserError.
    auto *ds = qobject_cast<SimpleDataSet *>(&find(m_dataSets, name));
    if (!ds)
        throw UserError(QStringLiteral("%1: '%2' não é um conjunto de dados simples").arg(objectName(), name));
    return *ds;
}

SqlQuery &DataModule::query(const QString &name) const
{
    return find(m_queryIndex, name);
}

DataSetProvider &DataModule::provider(const QString &name) const
{
    return find(m_providerIndex, name);
}

StoredProc &DataModule::storedProc(const QString &name) const
{
    return find(m_procIndex, name);
}

QList<SqlQuery *> DataModule::statements() const
{
    // The chains' queries come first, in name order of the map, then the statements of the simple
    // datasets.
    QList<SqlQuery *> all;
    for (const auto &q : m_queries)
        all << q.second.get();
    for (const auto &ds : m_dataSets) {
        if (auto *simple = qobject_cast<SimpleDataSet *>(ds.second))
            all << &simple->dataSet();
    }
    return all;
}

QStringList DataModule::storedProcNames() const
{
    QStringList names;
    for (const auto &p : m_procs)
        names << p.second->storedProcName();
    return names;
}

SimpleDataSet &DataModule::addSimpleDataSet(const QString &name, const QString &sql, const QVector<ParamSpec> &params)
{
    // The dataset becomes a child of the module and runs its statement on the module's connection
    // source.
    auto *ds = new SimpleDataSet(connection(), sql, this);
    ds->setObjectName(name);
    declare(ds->params(), params);
    // A second dataset of the same name replaces the first in the map.
    m_dataSets[key(name)] = ds;
    return *ds;
}

ClientDataSet &DataModule::addChain(const ChainSpec &definition, const QString &sql)
{
    // The query, provider and client are built in that order because each takes the one before it:
    // the provider reads from the query and the client reads through the provider.
    auto query = std::make_unique<SqlQuery>(connection(), sql);
    declare(query->params(), definition.params);
    auto provider = std::make_unique<DataSetProvider>(query.get());
    ProviderOptions &options = provider->options();
    options.allowCommandText = definition.allowCommandText;
    options.allowMultiRecordUpdates = definition.multiRecordUpdates;
    options.disableDeletes = definition.disableDeletes;
    // Without a table name the provider keeps whatever update table it chooses by itself.
    if (!definition.table.isEmpty())
        provider->setUpdateTableName(definition.table);

    auto *client = new ClientDataSet(this);
    client->setObjectName(definition.client);
    client->setProvider(provider.get());
    for (const FieldSpec &internal : definition.internalFields)
        client->addField(internal);
    // Copies of the lists go into the setup, so it does not depend on the definition outliving
    // this call.
    const QStringList locator = definition.locator;
    const QStringList written = definition.written;
    const QVector<FieldLook> looks = definition.fields;
    // The setup runs each time the client's fields are defined, so the flags, labels, formats and
    // visibility come back after every reopen; a field the result lacks is skipped.
    client->setFieldSetup([locator, written, looks](DataSet &ds) {
        markOnly(ds, locator, InWhere);
        markOnly(ds, written, InUpdate);
        for (const FieldLook &look : looks) {
            if (Field *f = ds.findField(look.name)) {
                if (!look.label.isEmpty())
                    f->setDisplayLabel(look.label);
                if (!look.format.isEmpty())
                    f->setDisplayFormat(look.format);
                f->setVisible(look.visible);
            }
        }
    });

    // The raw index pointers are taken before the unique pointers are moved into the owning maps;
    // the objects themselves do not move.
    m_queryIndex[key(definition.query)] = query.get();
    m_providerIndex[key(definition.provider)] = provider.get();
    m_queries[key(definition.query)] = std::move(query);
    m_providers[key(definition.provider)] = std::move(provider);
    m_dataSets[key(definition.client)] = client;
    return *client;
}

StoredProc &DataModule::addStoredProc(const ProcSpec &definition)
{
    StoredProc::ParamList inputs;
    for (const ParamSpec &p : definition.params)
        inputs << qMakePair(p.name, p.type);
    // The procedure gets its inputs as name and type pairs, in the order of the definition.
    auto proc = std::make_unique<StoredProc>(connection(), definition.procedure, inputs);
    StoredProc &ref = *proc;
    m_procIndex[key(definition.component)] = proc.get();
    m_procs[key(definition.component)] = std::move(proc);
    return ref;
}

SimpleDataSet &DataModule::addReportDataSet(const QString &dataSetName, const QString &sql,
                                            const QString &connectionName, ReportOpen open)
{
    SimpleDataSet &ds = addSimpleDataSet(dataSetName, sql);
    // The subclass hook runs before the dataset is registered, so the report engine only sees it
    // with its calculated fields in place.
    prepareReportDataSet(ds);
    auto &registry = ReportDataRegistry::instance();
    registry.addDataSet(dataSetName, &ds);
    if (open == ReportOpen::Default) {
        registry.addConnection(connectionName, &ds);
    } else {
        // With Reopen the handler closes an open dataset before opening it, so its beforeOpen
        // handler, the caller's parameter filler, runs again for every report run.
        SimpleDataSet *target = &ds;
        registry.addConnection(connectionName, &ds, [target] {
            if (target->isActive())
                target->close();
            target->open();
        });
    }
    return ds;
}

QString DataModule::statement(const QHash<QString, QString> &catalog, const QString &name)
{
    const auto it = catalog.constFind(name);
    // An entry with empty text counts as missing, the same as no entry at all.
    if (it == catalog.constEnd() || it->isEmpty())
        throw UserError(QStringLiteral("Nenhuma instrução SQL chamada '%1'").arg(name));
    return *it;
}

} // namespace quorin::data
