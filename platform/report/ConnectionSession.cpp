/*
 * Turns a layout's data connections into the report's input. The first plain connection gives all
 * its rows, and each later one gives only its current row, keyed by its upper-case name. A '+'
 * entry gives several connections' rows stacked under one set of columns. Each opened connection
 * is recorded before its rows are read, and the destructor restores them all.
 */
#include "platform/report/ConnectionSession.h"

#include "platform/core/AbortError.h"

namespace quorin::report {

namespace {

// The rows of several parts one after another, under the first part's columns, with
// the column DATA holding each part's caption.
RowSet concatenated(const std::vector<std::pair<QString, RowSet>> &parts)
{
    // DATA comes first and holds the caption, and the rest follow the first part. For example,
    // "Sales" with X,Y and "Costs" with Y,Z give the columns DATA,X,Y. Costs rows then get a null
    // X and their own Y, and their Z is dropped.
    std::vector<RowSet::Column> columns{{QStringLiteral("DATA"), data::FieldType::String, {}}};
    // openParts always passes at least one part, since splitting a string yields at least one
    // piece.
    const RowSet &first = parts.front().second;
    for (int c = 0; c < first.columnCount(); ++c)
        columns.push_back(first.column(c));
    RowSet rows(columns);
    for (const auto &[caption, part] : parts) {
        std::vector<int> from;
        for (size_t c = 1; c < columns.size(); ++c)
            from.push_back(part.fieldIndex(columns[c].name));
        for (int r = 0; r < part.size(); ++r) {
            std::vector<QVariant> row{caption};
            for (int index : from)
                row.push_back(index < 0 ? QVariant() : part.value(r, index));
            rows.append(std::move(row));
        }
    }
    return rows;
}

} // namespace

ConnectionSession::ConnectionSession(const ReportLayout &layout) : m_layout(layout) {}

ConnectionSession::~ConnectionSession()
{
    // Connections are restored in the reverse of their opening order. Exceptions are swallowed,
    // because one escaping a destructor during unwinding would end the program.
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
    for (const QString &entry : m_layout.connections) {
        if (entry.contains(QLatin1Char('+'))) {
            input.rows = openParts(entry);
            continue;
        }
        const QString &name = entry;
        if (!registry.connectionDataSet(name))
            throw UserError(QStringLiteral("Relatório %1: a conexão de dados %2 não existe")
                                .arg(m_layout.name, name));
        // The connection is recorded before its rows are read, so a read that throws still gets
        // its dataset restored.
        m_opened.push_back(registry.openConnection(name));
        const auto &opened = m_opened.back();
        const data::DataSet &dataSet = *opened.dataSet;
        // This compares addresses, so only the list's first element counts; the same name listed
        // again later is still read as a single row.
        if (&entry == &m_layout.connections.first()) {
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

RowSet ConnectionSession::openParts(const QString &entry)
{
    auto &registry = data::ReportDataRegistry::instance();
    std::vector<std::pair<QString, RowSet>> parts;
    for (const QString &part : entry.split(QLatin1Char('+'))) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        // "A=Sales" gives name A and caption Sales, while "B" gives caption B. Everything after
        // the first '=' is the caption.
        const QString caption = part.contains(QLatin1Char('=')) ? part.section(QLatin1Char('='), 1) : name;
        if (!registry.connectionDataSet(name))
            throw UserError(QStringLiteral("Report %1: the data connection %2 does not exist")
                                .arg(m_layout.name, name));
        m_opened.push_back(registry.openConnection(name));
        parts.emplace_back(caption, RowSet::readAll(*m_opened.back().dataSet));
    }
    return concatenated(parts);
}

} // namespace quorin::report
