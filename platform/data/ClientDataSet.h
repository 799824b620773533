#pragma once

#include "platform/data/ApplyResult.h"
#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

namespace quorin::data {

class DataSetProvider;

// A dataset that holds its provider's rows in memory and sends its changes back
// through it.
class ClientDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit ClientDataSet(QObject *parent = nullptr);

    void setProvider(DataSetProvider *provider) { m_provider = provider; }
    DataSetProvider *provider() const { return m_provider; }

    // Values passed to the provider's statement (when any are set here).
    virtual Params &params() { return m_params; }
    // A statement that replaces the provider's (the provider must allow it).
    void setCommandText(const QString &sql) { m_commandText = sql; }
    QString commandText() const { return m_commandText; }
    // 0 reads only the structure; any other value reads every row.
    void setPacketRecords(int records) { m_packetRecords = records; }
    int packetRecords() const { return m_packetRecords; }

    // Runs the command text (or the provider's statement) as a command.
    int execute();
    // Writes every change through the provider, in one transaction; the written
    // rows leave the change log only when the whole save succeeded.
    ApplyResult applyUpdates();
    // Asks the provider for data (its data request handler) and shows the answer.
    void requestData(const QVariant &input = QVariant());

protected:
    void internalOpen() override;
    DataSetProvider &checkedProvider() const;

private:
    DataSetProvider *m_provider = nullptr;
    Params m_params;
    QString m_commandText;
    int m_packetRecords = -1;
};

} // namespace quorin::data
