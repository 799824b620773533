/*
 * Sends the dataset's open, execute, save and data requests through its provider, throwing
 * UserError when none is set. Parameters are passed only when at least one is set, and the command
 * text is passed as it stands.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/core/AbortError.h"
#include "platform/data/DataSetProvider.h"

namespace quorin::data {

ClientDataSet::ClientDataSet(QObject *parent)
    : DataSet(parent)
{
}

DataSetProvider &ClientDataSet::checkedProvider() const
{
    if (!m_provider)
        throw UserError(QStringLiteral("%1: sem provedor nem pacote de dados").arg(objectName()));
    return *m_provider;
}

void ClientDataSet::internalOpen()
{
    Params &values = params();
    // The last argument is true only when packet records is 0, which reads just the structure; the
    // default -1 reads every row.
    checkedProvider().getRecords(*this, values.count() > 0 ? &values : nullptr, m_commandText,
                                 m_packetRecords == 0);
}

int ClientDataSet::execute()
{
    Params &values = params();
    return checkedProvider().execute(m_commandText, values.count() > 0 ? &values : nullptr);
}

ApplyResult ClientDataSet::applyUpdates()
{
    checkBrowseMode();
    // With no pending change the provider is not called, and an empty result comes back, which
    // counts as ok.
    if (changeCount() == 0)
        return {};
    ApplyResult result = checkedProvider().applyUpdates(*this);
    // Only a save that wrote every row is merged; when any row was refused, no change leaves the
    // change log.
    if (result.ok()) {
        QVector<Bookmark> written;
        for (const AppliedRow &r : result.rows)
            written << r.bookmark;
        mergeChangeLog(written);
    }
    return result;
}

void ClientDataSet::requestData(const QVariant &input)
{
    checkActive();
    checkBrowseMode();
    checkedProvider().dataRequest(*this, input);
}

} // namespace quorin::data
