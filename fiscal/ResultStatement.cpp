/*
 * Reads the result statement's amounts by running named statements from a SQL catalog resource,
 * each bound to a date period, and turns the result row into amounts keyed by column name. The
 * catalog is loaded once, on first use, and shared pieces are expanded into each statement before
 * it runs. The free functions format amounts in the "1.234,56" style the statement shows.
 */
#include "fiscal/ResultStatement.h"

#include "commercial/reportdata/ReportSql.h"
#include "platform/core/BrFormat.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/SqlCatalog.h"

namespace quorin::fiscal {

namespace {

QString statementNamed(const QString &name)
{
    // Loaded once for the process; an unknown name gives an empty statement through value().
    static const QHash<QString, QString> catalog = data::loadSqlCatalog(QStringLiteral(":/fiscal/sql/balancete.sql"));
    return reportdata::expandSharedPieces(catalog.value(name));
}

} // namespace

QString statementMoney(const data::Decimal &amount)
{
    return br::decimalText(amount.toString(), 2, true);
}

QString shareOfNetSales(const data::Decimal &amount, const data::Decimal &netSales)
{
    // Guards the division below against zero net sales.
    if (netSales.isZero())
        return QStringLiteral("0,00");
    // 550 of net sales 1000 gives 55000 / 1000 = 55.00, shown as "55,00".
    return statementMoney((amount * data::Decimal::fromInteger(100)).divided(netSales, 2));
}

ResultStatement::ResultStatement(data::ConnectionSource connection)
    : m_connection(std::move(connection))
{
}

QHash<QString, data::Decimal> ResultStatement::sums(const QString &statement, const QDate &from,
                                                     const QDate &to) const
{
    data::SimpleDataSet query(m_connection, statementNamed(statement));
    // The statements name the period in either letter case; a name is one parameter.
    for (int i = 0; i < query.params().count(); ++i) {
        data::Param &param = query.params()[i];
        param.setDataType(data::FieldType::Date);
        // Any parameter not named dt_inicio gets the end date, so a statement may only use the two
        // period parameters.
        param.setAsDate(param.name().compare(QLatin1String("dt_inicio"), Qt::CaseInsensitive) == 0 ? from : to);
    }
    // The fields read below hold the first row after open.
    query.open();
    QHash<QString, data::Decimal> values;
    for (data::Field *field : query.fields())
        values.insert(field->fieldName(), field->asDecimal());
    return values;
}

data::Decimal ResultStatement::commission(const QDate &from, const QDate &to) const
{
    // A column missing from the result reads as a default Decimal through value().
    return sums(QStringLiteral("cdsComissao"), from, to).value(QStringLiteral("COMISSAO"));
}

std::pair<data::Decimal, data::Decimal> ResultStatement::salesAndCost(const QDate &from, const QDate &to) const
{
    const auto values = sums(QStringLiteral("cdsVendaCue"), from, to);
    return {values.value(QStringLiteral("TOTVND")), values.value(QStringLiteral("TOTCUE"))};
}

data::Decimal ResultStatement::expenses(const QDate &from, const QDate &to) const
{
    return sums(QStringLiteral("cdsDespesas"), from, to).value(QStringLiteral("TOTDESPESAS"));
}

QString ResultStatement::reportStatement()
{
    return statementNamed(QStringLiteral("sdsRelGerenAnal"));
}

} // namespace quorin::fiscal
