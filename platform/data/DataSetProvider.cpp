/*
 * Serves client datasets from a SqlQuery. getRecords and execute run the query, first replacing
 * its SQL with the client's command text when allowed and copying the client's parameter values.
 * applyUpdates hands a dataset's delta to an UpdateResolver aimed at the update table. Every use
 * of the query passes through query(), which throws UserError when none is set.
 */
#include "platform/data/DataSetProvider.h"

#include "platform/core/AbortError.h"

#include <QRegularExpression>

namespace quorin::data {

DataSetProvider::DataSetProvider(SqlQuery *query)
    : m_query(query)
{
}

SqlQuery &DataSetProvider::query() const
{
    if (!m_query)
        throw UserError(QStringLiteral("Provedor sem conjunto de dados (DataSet)"));
    return *m_query;
}

QString DataSetProvider::updateTableName() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // Matches the first identifier after FROM, ignoring case. "select * from orders o" yields
    // ORDERS.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(query().sql());
    if (!match.hasMatch())
        throw UserError(QStringLiteral("Não foi possível gravar: a instrução não nomeia a tabela"));
    return match.captured(1).toUpper();
}

void DataSetProvider::useCommandText(const QString &commandText)
{
    // Empty or unchanged text is no change, so it passes even when command text is not allowed.
    if (commandText.isEmpty() || commandText == query().sql())
        return;
    if (!m_options.allowCommandText)
        throw UserError(QStringLiteral("O provedor não aceita SQL dinâmico"));
    query().setSql(commandText);
}

void DataSetProvider::getRecords(DataSet &target, const Params *clientParams, const QString &commandText,
                                 bool structureOnly)
{
    useCommandText(commandText);
    if (clientParams)
        query().params().assignValues(*clientParams);
    query().execute();
    // finish runs on both paths, so the query is closed even when loading throws.
    try {
        target.loadFromQuery(query(), structureOnly);
    } catch (...) {
        query().finish();
        throw;
    }
    query().finish();
}

int DataSetProvider::execute(const QString &commandText, const Params *clientParams)
{
    useCommandText(commandText);
    if (clientParams)
        query().params().assignValues(*clientParams);
    return query().execSQL();
}

ApplyResult DataSetProvider::applyUpdates(const DataSet &source)
{
    UpdateResolver resolver(query().database(), source, updateTableName(), m_options);
    return resolver.apply(source.delta());
}

void DataSetProvider::dataRequest(DataSet &target, const QVariant &input)
{
    // A handler replaces the default entirely. The default loads the current statement without
    // client parameters.
    if (onDataRequest)
        onDataRequest(*this, target, input);
    else
        getRecords(target, nullptr, QString());
}

} // namespace quorin::data
