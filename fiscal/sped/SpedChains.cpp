#include "fiscal/sped/SpedChains.h"

#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedDeclarations.h"
#include "fiscal/sped/SpedFields.h"
#include "fiscal/sped/SpedSql.h"
#include "platform/data/SqlQuery.h"

#include <QSet>

namespace quorin::sped {

namespace {

QString textOf(const RowSet::Row &row, const char *column)
{
    return field::text(row[QLatin1String(column)]);
}

// The operation indicator and the situation code of an invoice list.
void addInvoiceCodes(RowSet &invoices)
{
    invoices.addColumn(QStringLiteral("IND_OPER"), [](const RowSet::Row &r) {
        return codes::operationIndicator(r[QStringLiteral("COD_CFOP")].toString());
    });
    invoices.addColumn(QStringLiteral("COD_SIT"), [](const RowSet::Row &r) {
        return codes::situation(textOf(r, "STA_DEV_CANCEL"));
    });
}

void addItemType(RowSet &items)
{
    items.addColumn(QStringLiteral("TPPROD"), [](const RowSet::Row &r) {
        return codes::itemType(textOf(r, "TIPO_PROD"));
    });
}

// What identifies an invoice and its details: the number repeats between companies,
// series and, for incoming invoices, suppliers.
const QStringList OutgoingInvoice = {"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE"};
const QStringList IncomingInvoice = {"COD_EMP", "COD_NOTA_FISCAL", "COD_SERIE", "COD_FORNECEDOR"};

// The ICMS situation of each incoming item, decided on the base as the register
// rounds it and on the item's value rounded alike: a half cent never parts them.
void addItemCst(RowSet &items)
{
    items.addColumn(QStringLiteral("CST_ICMS"), [](const RowSet::Row &r) {
        return codes::incomingItemCst(field::cents(r[QStringLiteral("VLR_BASE_ICMS")]),
                                      field::cents(r[QStringLiteral("VL_ITEM")]), textOf(r, "COD_CFOP"));
    });
}

// An incoming invoice's analytical totals: its items grouped by the ICMS situation of
// their item lines, the CFOP and the rate, in the order the items first show each.
// Each item counts to the cent as its line writes it, so a total is the sum of the
// figures the file shows for its items.
RowSet incomingTotals(const RowSet &items)
{
    const QStringList group = IncomingInvoice + QStringList{"CST_ICMS", "COD_CFOP", "ALQ_ICMS"};
    // Item column summed -> total column.
    const QList<QPair<QString, QString>> sums = {{"VL_ITEM", "VL_OPR"},
                                                 {"VLR_BASE_ICMS", "VLR_BASE_ICMS"},
                                                 {"VLR_ICMS", "VLR_ICMS"},
                                                 {"VL_RED_BC", "VL_RED_BC"},
                                                 {"VLR_IPI", "VLR_IPI"}};
    QStringList columns = group;
    for (const auto &[item, total] : sums)
        columns << total;

    const QHash<QString, RowSet> parts = items.groupedBy(group);
    QSet<QString> written;
    RowSet totals(columns);
    for (const RowSet::Row item : items) {
        const QString key = item.key(group);
        if (written.contains(key))
            continue;
        written.insert(key);
        QVariantList values;
        for (const QString &column : group)
            values << item[column];
        for (const auto &[itemColumn, total] : sums) {
            data::Decimal sum;
            for (const RowSet::Row part : parts.value(key))
                sum = sum + field::moneyAmount(part[itemColumn]);
            values << QVariant::fromValue(sum);
        }
        totals.append(values);
    }
    return totals;
}

} // namespace

SpedChains::SpedChains(const QSqlDatabase &database, Notice notice)
    : m_database(database), m_notice(std::move(notice))
{
}

SpedData SpedChains::open(const SpedOptions &options) const
{
    const Period period{options.dtInicial, options.dtFinal};
    SpedData data;

    m_notice(QStringLiteral("REgistro: 150"));
    data.reg150 = periodQuery(QStringLiteral("reg150"), period);
    m_notice(QStringLiteral("REgistro: 150F"));
    data.reg150F = periodQuery(QStringLiteral("reg150F"), period);

    data.reg190 = periodQuery(QStringLiteral("reg190"), period);
    data.reg190.addColumn(QStringLiteral("DESEMB"), [](const RowSet::Row &r) {
        return codes::unitName(textOf(r, "CODEMB"));
    });

    // One 0200 line per item: its first packaging prefix gives the unit.
    const QString item = QStringLiteral("COD_PRODUTO");
    m_notice(QStringLiteral("REgistro: 200"));
    data.reg200 = periodQuery(QStringLiteral("reg200"), period).firstPer(item);
    addItemType(data.reg200);

    // Finished products in stock at the period's end that were not bought in it.
    m_notice(QStringLiteral("REgistro: 200k"));
    QSet<qint64> bought;
    for (const RowSet::Row row : data.reg200)
        bought.insert(row[QStringLiteral("COD_PRODUTO")].toLongLong());
    data.reg200K = stockQuery(QStringLiteral("reg200K"), options.dtFinal)
                       .filtered([&bought](const RowSet::Row &r) {
                           return !bought.contains(r[QStringLiteral("COD_PRODUTO")].toLongLong());
                       })
                       .firstPer(item);
    addItemType(data.reg200K);

    m_notice(QStringLiteral("REgistro: 400"));
    data.reg400 = periodQuery(QStringLiteral("reg400"), period);
    m_notice(QStringLiteral("REgistro: C100"));
    data.regC100 = periodQuery(QStringLiteral("regC100"), period);
    addInvoiceCodes(data.regC100);
    m_notice(QStringLiteral("REgistro: ENTC100"));
    data.regEntC100 = periodQuery(QStringLiteral("regEntC100"), period);
    addInvoiceCodes(data.regEntC100);

    if (options.blocoH)
        data.regH010 = stockQuery(QStringLiteral("regH010"), options.dtInventario).firstPer(item);
    data.regK200 = stockQuery(QStringLiteral("regK200"), options.dtFinal);

    // The details of every invoice of the period at once, found later by its key.
    data.regC190 = InvoiceRows(periodQuery(QStringLiteral("regC190"), period), OutgoingInvoice);
    RowSet incomingItems = periodQuery(QStringLiteral("regEntC170"), period);
    addItemCst(incomingItems);
    data.regEntC170 = InvoiceRows(incomingItems, IncomingInvoice);
    data.regEntC190 = InvoiceRows(incomingTotals(incomingItems), IncomingInvoice);

    RowSet named = namedItems(period, options.dtFinal);
    if (options.blocoH)
        named.append(namedItems(period, options.dtInventario));
    named = named.firstPer(item);
    addItemType(named);
    declareNamed(data, named);
    return data;
}

RowSet SpedChains::stockWithoutPackaging(const QDate &date) const
{
    return stockQuery(QStringLiteral("stock_without_packaging"), date);
}

RowSet SpedChains::namedItems(const Period &period, const QDate &stockDate) const
{
    return run(QStringLiteral("items_named"), {{QStringLiteral("DTINICIAL"), period.dtInicial},
                                               {QStringLiteral("DTFINAL"), period.dtFinal},
                                               {QStringLiteral("DATA"), stockDate}});
}

RowSet SpedChains::periodQuery(const QString &name, const Period &period) const
{
    return run(name, {{QStringLiteral("DTINICIAL"), period.dtInicial},
                      {QStringLiteral("DTFINAL"), period.dtFinal}});
}

RowSet SpedChains::stockQuery(const QString &name, const QDate &date) const
{
    return run(name, {{QStringLiteral("DATA"), date}});
}

RowSet SpedChains::run(const QString &name, const QList<QPair<QString, QDate>> &params) const
{
    const QSqlDatabase database = m_database;
    data::SqlQuery query([database] { return database; }, sqlText(QStringLiteral("sped/") + name));
    for (const auto &[param, date] : params)
        query.paramByName(param).setAsDate(date);
    query.execute();
    RowSet rows = RowSet::read(query);
    query.finish();
    return rows;
}

} // namespace quorin::sped
