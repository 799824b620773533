// Which invoices each sales report dataset counts: cancelled invoices and items,
// bonus conditions and sale types, series, the order-item match and the seller filter.
// Every invoice of the fixture is worth a distinct power of two, so a dataset's total
// tells exactly which invoices it counted.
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
};

// The value of invoice n (its total and its one item's sale value).
qint64 worth(int number)
{
    return qint64(1) << (number - 1);
}

const FixtureInvoice Invoices[] = {
    {1},                                  // a plain sale
    {2, "01", 4, 1, "S"},                 // cancelled invoice whose item is not flagged
    {3, "01", 4, 1, "N", "S"},            // valid invoice whose item is flagged cancelled
    {4, "01", 4, 3},                      // condition left out of the sales reports
    {5, "01", 2, 1},                      // bonus sale type
    {6, "01", 5, 2},                      // sale type 5 with a bonus condition
    {7, "01", 3, 1},                      // another sale type
    {8, "02"},                            // a series other than 01 and OC
    {9, "01", 4, 1, "N", "N", 7, "L1"},   // the order item carries another lot
    {10, "OC", 4, 1, "N", "N", 71},       // seller 71, whose code starts with 7
    {11, "01", 4, 1, "N", "N", 7, "-"},   // no order item at all
};

} // namespace

class ReportDataInclusion : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Schema);
        for (const char *sql : {
                 "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (1, 'QVT')",
                 "INSERT INTO PARAM_EMP (COD_EMP, PER_CUSTO_OPERACIONAL, PER_DARF, PER_OUTROS_IMP, "
                 "PER_IMPOSTO_UNICO) VALUES (1, 0, 0, 0, 0)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (1, '30 DIAS', 'N', 'S', 30)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (2, 'BONIFICAÇÃO', 'S', 'S', 0)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (3, 'TROCA', 'N', 'N', 0)",
                 "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 7, 'ANA')",
                 "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 71, 'BRUNO')",
                 "INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF, REGIAO) VALUES (1, 'SOROCABA', 'SP', 'SUDESTE')",
                 "INSERT INTO UF (COD_UF, DES_NOM) VALUES ('SP', 'SÃO PAULO')",
                 "INSERT INTO TIP_CLIENTE (COD_TIP_CLIENTE, DES_NOM) VALUES (1, 'HOSPITAL')",
                 "INSERT INTO REDE_VENDAS (COD_EMP, COD_REDE, DES_NOME) VALUES (1, 1, 'REDE SUL')",
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_TIPO_CLIENTE, "
                 "COD_REDE) VALUES (1, 100, 'HOSPITAL A', 1, 1, 1)",
                 "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 1, 'QVT')",
                 "INSERT INTO GRUPO_PRODUTO (COD_EMP, COD_GRUPO_PRODUTO, DES_NOM) VALUES (1, 1, 'FIOS')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_GRUPO_PRODUTO, "
                 "QTD_UND_CX, VLR_CUE) VALUES (1, 10, 'NYLON 3-0', 1, 1, 1, 0)",
                 "INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                 "VALUES (2026, 3, 7, 10, 10)",
                 "INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                 "VALUES (2026, 3, 71, 10, 10)"})
            run(QString::fromUtf8(sql));
        for (const FixtureInvoice &invoice : Invoices)
            insert(invoice);
    }

    void insert(const FixtureInvoice &invoice)
    {
        const QString n = QString::number(invoice.number);
        const QString value = QString::number(worth(invoice.number));
        run(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, "
                           "COD_PEDIDO, COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, "
                           "VLR_DESCONTO_COMERCIAL, VLR_FRETE, VLR_OUTRAS_DESP) "
                           "VALUES (1, %1, '%2', 100, %3, %1, %4, %5, '2026-03-10', '%6', %7, 0, 0, 0)")
                .arg(n, invoice.series)
                .arg(invoice.seller)
                .arg(invoice.condition)
                .arg(invoice.saleType)
                .arg(invoice.headerCancelled, value));
        run(QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                           "COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC, STA_DEV_CANCEL) "
                           "VALUES (1, %1, '%2', '1001', 10, %1, 1, %3, 0, '%4')")
                .arg(n, invoice.series, value, invoice.itemCancelled));
        run(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, DAT_CADASTRO, SIT_FATURADO, STA_CANCELADO, "
                           "PERC_COM) VALUES (1, %1, '2026-03-09', 'S', 'N', 0)")
                .arg(n));
        if (QLatin1String(invoice.orderLot) == QLatin1String("-"))
            return;
        run(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, NUM_LOTE, "
                           "QTD_VENDA, VLR_PRC_TABELA) VALUES (1, %1, 10, '1001', %2, 1, %3)")
                .arg(n, *invoice.orderLot ? QStringLiteral("'%1'").arg(invoice.orderLot) : QStringLiteral("NULL"),
                     value));
    }

    // The invoices whose value the dataset's column adds up.
    std::set<int> counted(const QString &dataSetName, const QString &column)
    {
        quorin::data::SimpleDataSet &ds = dataSet(dataSetName);
        qint64 total = 0;
        for (ds.first(); !ds.eof(); ds.next())
            total += ds.fieldByName(column)->asDecimal().toInteger();
        std::set<int> numbers;
        for (const FixtureInvoice &invoice : Invoices) {
            if (total & worth(invoice.number))
                numbers.insert(invoice.number);
        }
        return numbers;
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
    // the order-item match leaves out 9 and 11; seller 7 leaves out 10.
    const Case cases[] = {
        {"sdsvndcliente", "TOTNOTA", "7", {1, 3, 8, 9, 11}},
        {"sdsvndclieprod", "TOTITEM", "", {1, 3, 9, 10, 11}},
        {"sdsvndclieprodAgrup", "TOTITEM", "", {1, 3, 9, 10, 11}},
        {"sdsvndclieprodvend", "TOTITEM", "7", {1, 3, 9, 11}},
        {"sdsvndvendedor", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvndlinha", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsRelvndforn", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvndcidsinte", "TOTNOTA", "", {1, 3, 8, 9, 10, 11}},
        {"sdsvndtipsint", "TOTNOTA", "", {1, 3, 8, 9, 10, 11}},
        {"sdsVndSinteticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11}},
        {"sdsVndAnaliticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11}},
        {"sdsvndprzmd", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvndprzmdvend", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvndprzmdclie", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvndclienvend", "TOTNOTA", "7", {1, 3, 8, 9, 11}},
        {"sdsvndclievendanalitico", "TOTNOTA", "7", {1, 3, 8, 9, 11}},
        {"sdsvndclievendanalitico", "TOTNOTA", "", {1, 3, 8, 9, 10, 11}},
        {"sdsvndprodutosvend", "TOTVND", "7", {1, 3, 8}},
        {"sdsvndprodutosvend", "TOTVND", "", {1, 3, 8, 10}},
        {"sdscomvend", "VNDTOT", "", {1, 3, 8, 9, 10, 11}},
        {"sdscomvndcliente", "VNDTOT", "7", {1, 3, 8, 9, 11}},
        {"sdscomvndforn", "VNDTOT", "7", {1, 3, 8, 9, 11}},
        {"sdscomvndclieprod", "VNDTOT", "71", {10}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "", {1, 3, 8, 9, 10, 11}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "71", {10}},
        {"sdsvlrmedioprod", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsvlrmedioprod", "TOTVND", "7", {1, 3, 8}},
        {"sdscmv", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsCmvCliente", "TOTVND", "", {1, 3, 8, 10}},
        {"sdsCmvVend", "TOTVND", "", {1, 3, 8, 10}},
        // The item's cancellation flag instead of the invoice's.
        {"sdsvndvendprod", "TOTVND", "", {1, 2, 8, 10}},
        {"sdsvndprodclie", "TOTVND", "", {1, 2, 8, 10}},
        // Bonus: sale type 2, or 5 with a bonus condition.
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
        {"sdsvndcidade", "frm_vnd_cidade", "1", "", "TOTNOTA", {1, 8, 9, 10, 11}},
        {"sdsvndcidade", "frm_vnd_cidade", "11", "", "TOTNOTA", {3}},
        {"sdsVendaRede", "frm_venda_redes", "1", "1", "TOTNOTA", {1, 8, 9, 10, 11}},
        {"sdsVendaRede", "frm_venda_redes", "1", "11", "TOTNOTA", {3}},
        {"sdsVndClieProdIndividual", "frm_rel_VndClieProdIndividual", "100", "", "TOTITEM", {1, 9, 10, 11}},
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
