// The orders per seller and the open quotes share their orders between them: an
// order is a quote only when ORCAMENTO is 'S', so an order whose mark is null or blank
// is listed with the orders, never lost between the two reports.
#include "reportdata_fixture.h"

#include <set>

namespace {

struct FixtureOrder {
    int number;
    const char *quote; // nullptr: NULL
    const char *entered = "2026-11-10";
    bool inOrders = false;
    bool inQuotes = false;
};

const FixtureOrder Orders[] = {
    {1, "N", "2026-11-10", true, false},
    {2, nullptr, "2026-11-10", true, false},
    {3, "", "2026-11-10", true, false},   // blank, as orders typed elsewhere leave it
    {4, " ", "2026-11-10", true, false},  // a blank written as a space
    {5, "S", "2026-11-10", false, true},
    {6, "", "2026-11-01", true, false},   // the period's first day
    {7, "", "2026-11-30", true, false},   // and its last
    {8, "", "2026-10-31", false, false},  // the day before it
    {9, "S", "2026-12-01", false, false}, // and a quote the day after it
};

} // namespace

class ReportDataOrders : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Schema);
        run("INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) "
            "VALUES (1, '30 DIAS', 'N', 'S')");
        run("INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 2, 'ANA')");
        for (const FixtureOrder &order : Orders)
            run(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_VENDEDOR, COD_COND_PGTO, "
                               "DAT_CADASTRO, STA_CANCELADO, ORCAMENTO, VLR_TOTAL_BRUTO) "
                               "VALUES (1, %1, 2, 1, '%2', 'N', %3, 100)")
                    .arg(order.number)
                    .arg(QLatin1String(order.entered),
                         order.quote ? QStringLiteral("'%1'").arg(QLatin1String(order.quote)) : "NULL"));
    }

    // The orders the dataset lists when opened for a report of November 2026.
    std::set<int> listed(const QString &dataSetName, const QString &connection)
    {
        FilterWindowStandIn window(rowOf(dataSetName).window);
        window.setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
        window.setText("DBEdit1", "2");
        openForReport(connection);
        std::set<int> orders;
        quorin::data::SimpleDataSet &ds = dataSet(dataSetName);
        for (ds.first(); !ds.eof(); ds.next())
            orders.insert(ds.fieldByName("COD_PEDIDO")->asInteger());
        return orders;
    }
};

TEST_F(ReportDataOrders, AnOrderIsAQuoteOnlyWhenMarkedSo)
{
    const std::set<int> orders = listed("sdsPedidos", "RvDsPedidos");
    const std::set<int> quotes = listed("sdsOrcAbertos", "RvDsOrcAbertos");
    for (const FixtureOrder &order : Orders) {
        SCOPED_TRACE(order.number);
        EXPECT_EQ(orders.count(order.number) == 1, order.inOrders);
        EXPECT_EQ(quotes.count(order.number) == 1, order.inQuotes);
    }
}
