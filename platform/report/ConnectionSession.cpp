#include "platform/report/ConnectionSession.h"

#include "platform/core/AbortError.h"

namespace quorin::report {

ConnectionSession::ConnectionSession(const ReportLayout &layout) : m_layout(layout) {}

ConnectionSession::~ConnectionSession()
{
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
        try {
            data::ReportDataRegistry::instance().restoreConnection(*it);
        } catch (...) {
            // A dataset that cannot be put back stays as it is; the run is over anyway.
        }
    }
}

ReportInput ConnectionSession::open()
{
    auto &registry = data::ReportDataRegistry::instance();
    ReportInput input;
    for (const QString &name : m_layout.connections) {
        if (!registry.connectionDataSet(name))
            throw UserError(QStringLiteral("Relatório %1: a conexão de dados %2 não existe")
                                .arg(m_layout.name, name));
        m_opened.push_back(registry.openConnection(name));
        const auto &opened = m_opened.back();
        const data::DataSet &dataSet = *opened.dataSet;
        if (m_opened.size() == 1) {
            input.rows = RowSet::readAll(dataSet);
        } else {
            // The row that was current before the report, even if opening moved it.
            const int row = opened.wasActive && opened.row.isValid() ? dataSet.rowOf(opened.row)
                                                                    : dataSet.currentRow();
            input.otherConnections.insert(name.toUpper(), RowSet::readRow(dataSet, row));
        }
    }
    return input;
}

} // namespace quorin::report
