#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/SqlQuery.h"

namespace quorin::data {

// A client dataset with its own internal query and provider: set the statement and
// its parameters on the internal query, open, read the rows.
class SimpleDataSet : public ClientDataSet
{
    Q_OBJECT
public:
    explicit SimpleDataSet(QObject *parent = nullptr);
    SimpleDataSet(ConnectionSource connection, const QString &sql, QObject *parent = nullptr);

    SqlQuery &dataSet() { return m_query; }     // the internal query
    DataSetProvider &internalProvider() { return m_provider; }
    void setConnection(ConnectionSource connection) { m_query.setConnection(std::move(connection)); }
    void setSql(const QString &sql) { m_query.setSql(sql); }
    QString sql() const { return m_query.sql(); }
    // The internal query's parameters.
    Params &params() override { return m_query.params(); }
    Param &paramByName(const QString &name) { return m_query.paramByName(name); }

protected:
    void internalOpen() override;

private:
    SqlQuery m_query;
    DataSetProvider m_provider;
};

} // namespace quorin::data
