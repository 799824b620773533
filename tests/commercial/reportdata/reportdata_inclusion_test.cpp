// Which invoices each sales report dataset counts: the period's ends, cancelled invoices
// and items, bonus conditions and sale types, series, companies, the order-item match
// and the seller filter. Every invoice of the fixture is worth a distinct power of two,
// so a dataset's total tells exactly which invoices it counted, and how many times.
#include "reportdata_fixture.h"

#include <set>

namespace {

struct FixtureInvoice {
    int number;
    const char *series = "01";
    int saleType = 4;
    int condition = 1; // 1 counts in sales, 2 is a bonus, 3 stays out of the sales reports
    const char *headerCancelled = "N";
    const char *itemCancelled = "N";
    int seller = 7;
    const char *orderLot = ""; // the order item's lot; "-" means the invoice has no order item
    int company = 1;
    const char *issued = "2026-03-10"; // the period of every case is March 2026
};

// The invoices, known in the cases by their place in this list (from 1): numbers repeat
// across series and companies.
const FixtureInvoice Invoices[] = {
    {1},                                  // a plain sale
    {2, "01", 4, 1, "S"},                 // cancelled invoice whose item is not flagged
    {3, "01", 4, 1, "N", "S"},            // valid invoice whose item is flagged cancelled
    {4, "01", 4, 3},                      // condition left out of the sales reports
    // bonus sale type, on the period's first day
    {.number = 5, .saleType = 2, .issued = "2026-03-01"},
    // sale type 5 with a bonus condition, on the period's last day
    {.number = 6, .saleType = 5, .condition = 2, .issued = "2026-03-31"},
    {7, "01", 3, 1},                      // another sale type
    {8, "02"},                            // a series other than 01 and OC
    {9, "01", 4, 1, "N", "N", 7, "L1"},   // the order item carries another lot
    {10, "OC", 4, 1, "N", "N", 71},       // seller 71, whose code starts with 7
    {11, "01", 4, 1, "N", "N", 7, "-"},   // no order item at all
    {.number = 12, .issued = "2026-03-01"}, // a sale on the period's first day
    {.number = 13, .issued = "2026-03-31"}, // and on its last day
    {.number = 14, .issued = "2026-02-28"}, // the day before it
    {.number = 15, .issued = "2026-04-01"}, // the day after it
    {.number = 1, .series = "OC"},          // invoice 1's number in series OC, with an item of its own
    {.number = 1, .company = 2},            // and in another company
    {.number = 18, .saleType = 2, .issued = "2026-02-28"}, // a bonus the day before the period
    {.number = 19, .saleType = 2, .issued = "2026-04-01"}, // and the day after it
};

// The value of the invoice at place n (its total, its one item's sale value and the
// amount received on it).
qint64 worth(int place)
{
    return qint64(1) << (place - 1);
}

} // namespace

class ReportDataInclusion : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Schema);
        for (const char *sql : {
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (1, '30 DIAS', 'N', 'S', 30)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (2, 'BONIFICAÇÃO', 'S', 'S', 0)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (3, 'TROCA', 'N', 'N', 0)",
                 "INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF, REGIAO) VALUES (1, 'SOROCABA', 'SP', 'SUDESTE')",
                 "INSERT INTO UF (COD_UF, DES_NOM) VALUES ('SP', 'SÃO PAULO')",
                 "INSERT INTO TIP_CLIENTE (COD_TIP_CLIENTE, DES_NOM) VALUES (1, 'HOSPITAL')"})
            run(QString::fromUtf8(sql));
        // Both companies hold the same registers, so that only the company tells their invoices apart.
        for (const char *company : {"1", "2"}) {
            for (const char *sql : {
                     "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (%1, 'QVT %1')",
                     "INSERT INTO PARAM_EMP (COD_EMP, PER_CUSTO_OPERACIONAL, PER_DARF, PER_OUTROS_IMP, "
                     "PER_IMPOSTO_UNICO) VALUES (%1, 0, 0, 0, 0)",
                     "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (%1, 7, 'ANA')",
                     "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (%1, 71, 'BRUNO')",
                     "INSERT INTO REDE_VENDAS (COD_EMP, COD_REDE, DES_NOME) VALUES (%1, 1, 'REDE SUL')",
                     "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_TIPO_CLIENTE, "
                     "COD_REDE) VALUES (%1, 100, 'HOSPITAL A', 1, 1, 1)",
                     "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (%1, 1, 'QVT')",
                     "INSERT INTO GRUPO_PRODUTO (COD_EMP, COD_GRUPO_PRODUTO, DES_NOM) VALUES (%1, 1, 'FIOS')",
                     "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_GRUPO_PRODUTO, "
                     "QTD_UND_CX, VLR_CUE) VALUES (%1, 10, 'NYLON 3-0', 1, 1, 1, 0)"})
                run(QString::fromUtf8(sql).arg(QLatin1String(company)));
        }
        // Commissions also in the months next to the period, so that only the dates keep
        // the invoices outside it out.
        for (int month : {2, 3, 4}) {
            for (int seller : {7, 71})
                run(QStringLiteral("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, "
                                   "PER_COMISSAO) VALUES (2026, %1, %2, 10, 10)")
                        .arg(month)
                        .arg(seller));
        }
        for (int place = 1; place <= int(std::size(Invoices)); ++place)
            insert(place, Invoices[place - 1]);
    }

    // The invoice with its one item, its order and the amount received on it, paid in
    // full on the day it was issued. Its place numbers its order and its receivable.
    void insert(int place, const FixtureInvoice &invoice)
    {
        const QString value = QString::number(worth(place));
        run(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, "
                           "COD_PEDIDO, COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, "
                           "VLR_DESCONTO_COMERCIAL, VLR_FRETE, VLR_OUTRAS_DESP) "
                           "VALUES (%1, %2, '%3', 100, %4, %5, %6, %7, '%8', '%9', %10, 0, 0, 0)")
                .arg(invoice.company)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series))
                .arg(invoice.seller)
                .arg(place)
                .arg(invoice.condition)
                .arg(invoice.saleType)
                .arg(QLatin1String(invoice.issued), QLatin1String(invoice.headerCancelled), value));
        run(QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                           "COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC, STA_DEV_CANCEL) "
                           "VALUES (%1, %2, '%3', '1001', 10, %4, 1, %5, 0, '%6')")
                .arg(invoice.company)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series))
                .arg(place)
                .arg(value, QLatin1String(invoice.itemCancelled)));
        run(QStringLiteral("INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, "
                           "COD_NOTA_FISCAL, COD_SERIE, DAT_PGTO_TOTAL, VLR_RECEBIDO, PER_COM) "
                           "VALUES (%1, %2, 1, 100, %3, %4, '%5', '%6', %7, 100)")
                .arg(invoice.company)
                .arg(place)
                .arg(invoice.seller)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series), QLatin1String(invoice.issued), value));
        run(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, DAT_CADASTRO, SIT_FATURADO, STA_CANCELADO, "
                           "PERC_COM) VALUES (%1, %2, '2026-02-27', 'S', 'N', 0)")
                .arg(invoice.company)
                .arg(place));
        if (QLatin1String(invoice.orderLot) == QLatin1String("-"))
            return;
        run(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, NUM_LOTE, "
                           "QTD_VENDA, VLR_PRC_TABELA) VALUES (%1, %2, 10, '1001', %3, 1, %4)")
                .arg(invoice.company)
                .arg(place)
                .arg(*invoice.orderLot ? QStringLiteral("'%1'").arg(QLatin1String(invoice.orderLot))
                                       : QStringLiteral("NULL"),
                     value));
    }

    // The places of the invoices whose value the dataset's column adds up.
    std::set<int> counted(const QString &dataSetName, const QString &column)
    {
        quorin::data::SimpleDataSet &ds = dataSet(dataSetName);
        qint64 total = 0;
        for (ds.first(); !ds.eof(); ds.next())
            total += ds.fieldByName(column)->asDecimal().toInteger();
        std::set<int> places;
        for (int place = 1; place <= int(std::size(Invoices)); ++place) {
            if (total & worth(place))
                places.insert(place);
        }
        if (total < 0 || total >= worth(int(std::size(Invoices)) + 1))
            places.insert(0); // more than every invoice once
        return places;
    }
};

TEST_F(ReportDataInclusion, EachDataSetCountsTheInvoicesOfItsRule)
{
    struct Case {
        const char *dataSet;
        const char *column;
        const char *seller; // the window's seller code
        std::set<int> invoices;
    };
    // Sales criterion: 1, 3, 8, 9, 10, 11 (not 2, 4, 5, 6, 7). Series 01/OC leaves out 8;
    // the order-item match leaves out 9 and 11; seller 7 leaves out 10. 12 and 13, on the
    // period's first and last day, and 16 and 17, invoice 1's number in series OC and in
    // company 2, count wherever 1 does; 14, 15, 18 and 19, a day outside each end, never.
    const Case cases[] = {
        {"sdsvndcliente", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclieprod", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndclieprodAgrup", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndclieprodvend", "TOTITEM", "7", {1, 3, 9, 11, 12, 13, 16, 17}},
        {"sdsvndvendedor", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndlinha", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsRelvndforn", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndcidsinte", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndtipsint", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndSinteticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndAnaliticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndprzmd", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprzmdvend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprzmdclie", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndclienvend", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclievendanalitico", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclievendanalitico", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndprodutosvend", "TOTVND", "7", {1, 3, 8, 12, 13, 16, 17}},
        {"sdsvndprodutosvend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdscomvend", "VNDTOT", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdscomvndcliente", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndforn", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndclieprod", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndclieprod", "VNDTOT", "71", {10}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "71", {10}},
        // What was received in the period, whatever the invoice.
        {"sdsComissaoLiquidez", "VLR_RECEBIDO", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsComissaoLiquidez", "VLR_RECEBIDO", "7", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvlrmedioprod", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvlrmedioprod", "TOTVND", "7", {1, 3, 8, 12, 13, 16, 17}},
        {"sdscmv", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsCmvCliente", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsCmvVend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        // The item's cancellation flag instead of the invoice's.
        {"sdsvndvendprod", "TOTVND", "", {1, 2, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprodclie", "TOTVND", "", {1, 2, 8, 10, 12, 13, 16, 17}},
        // Bonus: sale type 2, or 5 with a bonus condition (5 and 6 lie on the period's ends).
        {"sdsBoni", "TOTNOTA", "", {5, 6}},
        {"sdsBoniProd", "TOTVND", "", {5, 6}},
        {"sdsBoniProd", "TOTVND", "71", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " seller '" + c.seller + "'");
        const reportdata::ReportDataSetRow *row = &rowOf(c.dataSet);
        FilterWindowStandIn window(row->window);
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        for (const char *control : {"DBEdit1", "dbedtCodVend", "edt_codvendedor"})
            window.setText(control, QString::fromLatin1(c.seller));
        if (row->window == "frm_vndvendedorprod")
            window.setText("DBEdit1", "10");
        openForReport(row->connection);
        EXPECT_EQ(counted(c.dataSet, c.column), c.invoices);
    }
}

TEST_F(ReportDataInclusion, TheCustomerCityAndNetworkFiltersTakeTheirCodesWhole)
{
    run("INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF) VALUES (11, 'ITU', 'SP')");
    run("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_REDE) "
        "VALUES (1, 1000, 'HOSPITAL B', 11, 11)");
    run("UPDATE NOTA_CAB SET COD_CLIENTE = 1000 WHERE COD_NOTA_FISCAL = 3");
    struct Case {
        const char *dataSet;
        const char *window;
        const char *first;
        const char *second;
        const char *column;
        std::set<int> invoices;
    };
    const Case cases[] = {
        {"sdsvndcidade", "frm_vnd_cidade", "1", "", "TOTNOTA", {1, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndcidade", "frm_vnd_cidade", "11", "", "TOTNOTA", {3}},
        {"sdsVendaRede", "frm_venda_redes", "1", "1", "TOTNOTA", {1, 8, 9, 10, 11, 12, 13, 16}},
        {"sdsVendaRede", "frm_venda_redes", "2", "1", "TOTNOTA", {17}},
        {"sdsVendaRede", "frm_venda_redes", "1", "11", "TOTNOTA", {3}},
        {"sdsVndClieProdIndividual", "frm_rel_VndClieProdIndividual", "100", "", "TOTITEM",
         {1, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndClieProdIndividual", "frm_rel_VndClieProdIndividual", "1000", "", "TOTITEM", {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + c.first + "/" + c.second);
        FilterWindowStandIn window(QString::fromLatin1(c.window));
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.setText("DBEdit1", QString::fromLatin1(c.first));
        window.setText("DBEdit2", QString::fromLatin1(c.second));
        dataSet(c.dataSet).close();
        dataSet(c.dataSet).open();
        EXPECT_EQ(counted(c.dataSet, c.column), c.invoices);
    }
}
