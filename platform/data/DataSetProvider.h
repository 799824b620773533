#pragma once

#include "platform/data/ApplyResult.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/UpdateResolver.h"

#include <functional>

namespace quorin::data {

struct ProviderOptions : ResolverOptions {
    bool allowCommandText = false; // a client may replace the statement
};

// Feeds a client dataset from a query and writes its changes back to the query's
// first table (or the table named for updates).
class DataSetProvider
{
public:
    explicit DataSetProvider(SqlQuery *query = nullptr);

    SqlQuery *dataSet() const { return m_query; }
    void setDataSet(SqlQuery *query) { m_query = query; }
    ProviderOptions &options() { return m_options; }
    const ProviderOptions &options() const { return m_options; }
    void setUpdateTableName(const QString &table) { m_updateTable = table; }
    // The table written: the one named, or the first after FROM in the statement.
    QString updateTableName() const;

    // Runs the statement (the client's command text when given) with the client's
    // parameter values and loads the rows into the target.
    void getRecords(DataSet &target, const Params *clientParams, const QString &commandText,
                    bool structureOnly = false);
    // Runs a statement that returns no rows; the number of rows it changed.
    int execute(const QString &commandText, const Params *clientParams);
    ApplyResult applyUpdates(const DataSet &source);

    // Answers a client's data request; by default the rows of the statement.
    std::function<void(DataSetProvider &, DataSet &target, const QVariant &input)> onDataRequest;
    void dataRequest(DataSet &target, const QVariant &input);

private:
    SqlQuery &query() const;
    void useCommandText(const QString &commandText);

    SqlQuery *m_query;
    ProviderOptions m_options;
    QString m_updateTable;
};

} // namespace quorin::data
