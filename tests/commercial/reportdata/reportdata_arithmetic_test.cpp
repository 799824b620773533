// The figures the sales datasets compute: sale values, boxes, costs, the company's
// percentages, commissions, averages over boxes rounded half to even, and empty
// values where a divisor is zero. Invoice 1's number also in series OC, with items of
// its own, and invoices and histories just outside the period keep each figure to
// the items and years it is made of.
#include "reportdata_fixture.h"

#include "platform/data/Conversion.h"

class ReportDataArithmetic : public ReportDataFixture
{
protected:
    // An invoice's key and the order it was sold from.
    struct Invoice {
        int number;
        const char *series;
        int order;
    };
    // Invoices 1 and 2 fall in March 2026, in series 01.
    static constexpr Invoice First{1, "01", 1};
    static constexpr Invoice Second{2, "01", 2};
    // Shares invoice 1's number but has its own order and items, so product 25's figures may count
    // only its own item.
    static constexpr Invoice FirstInSeriesOC{1, "OC", 3}; // on the period's last day
    // Dated 1 April, one day after the period, so its product 25 item must not count.
    static constexpr Invoice AfterThePeriod{3, "01", 4};

    void SetUp() override
    {
        // Starts from the bare schema, so every row the figures use is inserted here.
        load(quorin::test::Template::Schema);
        // PER_CUSTO_OPERACIONAL 10, PER_DARF 2, PER_OUTROS_IMP 3 and PER_IMPOSTO_UNICO 5 are the
        // percentages sdscmv takes of a sale. Product 20 holds 60 units with 12 to invoice, and
        // only product D belongs to supplier BRINDES.
        for (const char *sql : {
                 "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (1, 'QVT')",
                 "INSERT INTO PARAM_EMP (COD_EMP, PER_CUSTO_OPERACIONAL, PER_DARF, PER_OUTROS_IMP, "
                 "PER_IMPOSTO_UNICO) VALUES (1, 10, 2, 3, 5)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (1, 'N', 'S', 30)",
                 "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (1, 7, 'ANA')",
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (1, 100, 'HOSPITAL A')",
                 "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 1, 'QVT')",
                 "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 2, 'BRINDES')",
                 // product, units per box, cost per box, supplier, stock, reserve
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR, "
                 "QTD_EST, QTD_A_FATURAR) VALUES (1, 20, 'A', 12, 30, 1, 60, 12)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR) "
                 "VALUES (1, 21, 'B', 12, 12, 1)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR) "
                 "VALUES (1, 22, 'C', 0, 5, 1)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR) "
                 "VALUES (1, 23, 'D', 1, 1, 2)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR) "
                 "VALUES (1, 24, 'E', 1, 1, 1)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR) "
                 "VALUES (1, 25, 'F', 4, 8, 1)",
                 // One unit in stock of 3 a box at 0.015 a box: a third of a box costs 0.005.
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_UND_CX, VLR_CUE, COD_FORNECEDOR, "
                 "QTD_EST) VALUES (1, 26, 'G', 3, 0.015, 1, 1)",
                 "INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                 "VALUES (2026, 3, 7, 20, 10)",
                 "INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                 "VALUES (2026, 3, 7, 23, 50)",
                 // Invoice 1: a commercial discount of 10 on 90, freight 5; invoice 2 totals 0.
                 "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, COD_PEDIDO, "
                 "COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, VLR_DESCONTO_COMERCIAL, "
                 "VLR_FRETE) VALUES (1, 1, '01', 100, 7, 1, 1, 4, '2026-03-10', 'N', 90, 10, 5)",
                 "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, COD_PEDIDO, "
                 "COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, VLR_DESCONTO_COMERCIAL) "
                 "VALUES (1, 2, '01', 100, 7, 2, 1, 4, '2026-03-11', 'N', 0, 0)",
                 // Invoice 1 again in series OC on the period's last day, and invoice 3 the day after it.
                 "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, COD_PEDIDO, "
                 "COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, VLR_DESCONTO_COMERCIAL) "
                 "VALUES (1, 1, 'OC', 100, 7, 3, 1, 4, '2026-03-31', 'N', 20, 0)",
                 "INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, COD_PEDIDO, "
                 "COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, VLR_DESCONTO_COMERCIAL) "
                 "VALUES (1, 3, '01', 100, 7, 4, 1, 4, '2026-04-01', 'N', 40, 0)",
                 "INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, SIT_FATURADO, STA_CANCELADO, PERC_COM) "
                 "VALUES (1, 1, 'S', 'N', 4)",
                 "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, "
                 "DAT_PGTO_TOTAL, VLR_RECEBIDO, PER_COM) VALUES (1, 1, 1, 100, 7, '2026-03-20', 200, 2.5)",
                 "INSERT INTO HIST_PRODUTO (COD_EMP, COD_ANO, COD_PRODUTO, QTD_MES1, QTD_MES2, QTD_MES3, QTD_MES4, "
                 "QTD_MES5, QTD_MES6, QTD_MES7, QTD_MES8, QTD_MES9, QTD_MES10, QTD_MES11, QTD_MES12, VND_MES1, "
                 "VND_MES12, FAT_MES6, QTD_ULT_ENTRADA) VALUES (1, 2026, 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "
                 "100, 20, 60, 24)",
                 // Product D (supplier BRINDES) sold only in the years next to 2026.
                 "INSERT INTO HIST_PRODUTO (COD_EMP, COD_ANO, COD_PRODUTO, QTD_MES1) VALUES (1, 2025, 23, 5)",
                 "INSERT INTO HIST_PRODUTO (COD_EMP, COD_ANO, COD_PRODUTO, QTD_MES1) VALUES (1, 2027, 23, 5)"})
            run(QString::fromUtf8(sql));
        // invoice, product, units sold, table price, discount per unit
        item(First, 20, "30", "2.5", "0.5"); // sale 60, 2.5 boxes, cost 75
        item(First, 21, "42", "1", "0");     // sale 42, 3.5 boxes, cost 42
        item(First, 22, "10", "1", "0");     // no units per box: no boxes, no cost
        item(First, 23, "5", "0", "0");      // table price 0
        item(Second, 24, "1", "7", "0");
        item(FirstInSeriesOC, 25, "2", "10", "0"); // sale 20, 0.5 boxes, cost 4
        item(AfterThePeriod, 25, "4", "10", "0");
    }

    // Runs the dataset's report data connection from its window, set to March 2026,
    // seller 7.
    void openForMarch(const QString &dataSet)
    {
        FilterWindowStandIn window(rowOf(dataSet).window);
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.setText("DBEdit1", "7");
        window.setText("CmBxAno", "2026");
        openForReport(rowOf(dataSet).connection);
    }

    // QString::arg fills its lowest placeholder everywhere it occurs, so the product fills both %3
    // of NOTA_ITENS and both %2 of PEDIDO_ITEM. Units, price and discount go in unquoted, as
    // numbers.
    void item(const Invoice &invoice, int product, const char *units, const char *price, const char *discount)
    {
        run(QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                           "COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC) VALUES (1, %1, '%2', '%3', %3, %4, %5, "
                           "%6, %7)")
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series))
                .arg(product)
                .arg(invoice.order)
                .arg(units, price, discount));
        // Each invoice item gets a matching item, with the same units, in the invoice's order.
        run(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                           "VALUES (1, %1, %2, '%2', %3)")
                .arg(invoice.order)
                .arg(product)
                .arg(units));
    }
};

TEST_F(ReportDataArithmetic, FiguresOfTheDataSets)
{
    // Worked figures for product 20: 30 units at 2.5 less 0.5 make 60, and 30 over 12 a box is 2.5
    // boxes at 30 a box, a cost of 75. sdscmv takes 10, 2, 3 and 5 per cent of 60, giving 6, 1.2,
    // 1.8 and 3, and 60 - 75 - 6 - 1.2 - 1.8 - 3 = -27. PRCMEDVLR 24 and CUEMED 30 divide 60 and
    // 75 by the exact 2.5 boxes.
    struct Case {
        const char *dataSet;
        const char *key;      // the column that picks the row
        const char *keyValue;
        const char *column;
        const char *expected; // "" for an empty value, nullptr for no such row
    };
    // Seller 7's 139 is 60 + 42 + 10 + 0 + 7 + 20 from the March items; invoice 3's 40 is left
    // out. Commission 6 is 10 per cent of 60. Product 23 sells for 0, so its percentage has a zero
    // divisor and stays empty. 3.4 is the order's 4 per cent of 85, and 5 is 2.5 per cent of the
    // 200 received. TOTITEM 54 is 60 less PERC_DESC's 10 per cent; invoice 2 totals 0, so its
    // PERC_DESC stays empty.
    const Case cases[] = {
        {"sdsvndvendedor", "COD_PRODUTO", "20", "TOTVND", "60"},
        {"sdsvndvendedor", "COD_PRODUTO", "20", "TOTQTDEVND", "2.5"},
        {"sdsvndvendedor", "COD_PRODUTO", "20", "TOTCUE", "75"},
        {"sdsvndvendedor", "COD_PRODUTO", "22", "TOTVND", "10"},
        {"sdsvndvendedor", "COD_PRODUTO", "22", "TOTQTDEVND", ""},
        {"sdsvndvendedor", "COD_PRODUTO", "22", "TOTCUE", ""},
        {"sdsvndvendedor", "COD_PRODUTO", "25", "TOTVND", "20"}, // the OC invoice's own item, not invoice 3's
        {"sdsvndvendedor", "COD_PRODUTO", "25", "TOTQTDEVND", "0.5"},
        {"sdsvndvendedor", "COD_PRODUTO", "25", "TOTCUE", "4"},
        {"sdsvlrmedioprod", "COD_PRODUTO", "20", "PRCMEDVLR", "24"},
        {"sdsvlrmedioprod", "COD_PRODUTO", "20", "CUEMED", "30"},
        {"sdsvlrmedioprod", "COD_PRODUTO", "20", "VLR_MEDIO", "30"},       // 60 / 2 (2.5 boxes)
        {"sdsvlrmedioprod", "COD_PRODUTO", "20", "VLR_CUE_MEDIO", "37.5"}, // 75 / 2
        {"sdsvlrmedioprod", "COD_PRODUTO", "21", "VLR_MEDIO", "10.5"},     // 42 / 4 (3.5 boxes)
        {"sdsvlrmedioprod", "COD_PRODUTO", "22", "PRCMEDVLR", ""},
        {"sdsvlrmedioprod", "COD_PRODUTO", "22", "VLR_MEDIO", ""},
        {"sdsvlrmedioprod", "COD_PRODUTO", "24", "VLR_MEDIO", "7"},
        {"sdscmv", "COD_PRODUTO", "20", "TOTCUEADM", "6"},
        {"sdscmv", "COD_PRODUTO", "20", "TOTDARF", "1.2"},
        {"sdscmv", "COD_PRODUTO", "20", "TOTOUTROSIMP", "1.8"},
        {"sdscmv", "COD_PRODUTO", "20", "TOTICMS", "3"},
        {"sdscmv", "COD_PRODUTO", "20", "LUCRLIQ", "-27"},
        {"sdsCmvVend", "COD_VENDEDOR", "7", "TOTVND", "139"},
        {"sdscomvndclieprod", "COD_PRODUTO", "20", "COMISSAO", "6"},
        {"sdscomvndclieprod", "COD_PRODUTO", "20", "PERC", "10"},
        {"sdscomvndclieprod", "COD_PRODUTO", "23", "VNDTOT", "0"},
        {"sdscomvndclieprod", "COD_PRODUTO", "23", "PERC", ""},
        {"sdscomvndcliente", "COD_VENDEDOR", "7", "PERCENT", "10"},
        {"sdscomvndforn", "NOM_RAZAO_SOCIAL", "QVT", "PERCENT", "10"},
        {"sdscomvndforn", "NOM_RAZAO_SOCIAL", "BRINDES", "PERCENT", ""},
        {"sdscomvend", "COD_VENDEDOR", "7", "COMISSAO", "6"},
        {"sdsvndclieprodAgrup", "COD_PRODUTO", "20", "TOTITEM", "54"},
        {"sdsvndclieprodAgrup", "COD_PRODUTO", "20", "PERC_DESC", "10"},
        {"sdsvndclieprodAgrup", "COD_PRODUTO", "24", "TOTITEM", "7"},
        {"sdsvndclieprodAgrup", "COD_PRODUTO", "24", "PERC_DESC", ""},
        {"sdsvndclieprodAgrup", "COD_PRODUTO", "25", "TOTITEM", "20"},
        {"sdsComissaoPedido", "COD_NOTA_FISCAL", "1", "VLR_TOT_NOTA", "85"},
        {"sdsComissaoPedido", "COD_NOTA_FISCAL", "1", "VLR_COM", "3.4"},
        {"sdsComissaoLiquidez", "COD_VENDEDOR", "7", "VLR_COMISSAO", "5"},
        {"sdsVndprodmes", "COD_PRODUTO", "20", "TOTALCX", "78"},
        {"sdsVndprodmes", "COD_PRODUTO", "20", "TOTALVENDA", "120"},
        {"sdsVndprodmes", "COD_PRODUTO", "20", "TOTALCUSTO", "60"},
        {"sdsVndprodmes", "COD_PRODUTO", "20", "QTDENTCX", "2"},
        {"sdsVndprodmes", "COD_PRODUTO", "20", "QTDESTCX", "4"},
        {"sdsVndprodmes", "COD_PRODUTO", "23", "TOTALCX", nullptr},
        {"sdsVndanualforn", "COD_FORNECEDOR", "1", "TOTALCX", "78"},
        {"sdsVndanualforn", "COD_FORNECEDOR", "2", "TOTALCX", nullptr},
    };
    // From product 20's 2026 history, months 1 to 12 sum to 78 and VND_MES1 100 plus VND_MES12 20
    // give 120. The 24 units last entered make 2 boxes, and the 60 in stock less 12 to invoice
    // make 4. Product 23, and so supplier BRINDES, has history only in 2025 and 2027, so no row
    // appears for them.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + c.key + "=" + c.keyValue + ": " + c.column);
        // Each case reopens its dataset through a fresh window, so no case sees filters left by
        // another.
        openForMarch(c.dataSet);
        quorin::data::SimpleDataSet &ds = dataSet(c.dataSet);
        if (!c.expected) {
            EXPECT_FALSE(ds.locate(c.key, QString::fromLatin1(c.keyValue)));
            continue;
        }
        ASSERT_TRUE(ds.locate(c.key, QString::fromLatin1(c.keyValue)));
        const quorin::data::Field *field = ds.fieldByName(c.column);
        if (*c.expected == '\0')
            EXPECT_TRUE(field->isNull()) << field->asString().toStdString();
        else
            EXPECT_TRUE(field->asDecimal() == *quorin::data::Decimal::parse(QString::fromLatin1(c.expected)))
                << field->asString().toStdString() << " instead of " << c.expected;
    }
}

// 9 days of sales and 3 of stock: the units sold a day do not end (42 / 9 = 4.666...),
// but the stock to buy for comes out whole (42 / 9 x 3 = 14), and so must the suggestion.
TEST_F(ReportDataArithmetic, PurchaseSuggestionOfWholeUnitsSoldOverDaysOfSalesTimesDaysOfStock)
{
    struct Case {
        int choice;          // 0 "Sim": suggestions below zero too; 1 "Não": only those above it
        const char *product; // units sold in the period, stock
        const char *daysOfStock;
        const char *suggestion; // nullptr for no such row
    };
    // Product 21: 42 / 9 x 3 = 14 with no stock, so the suggestion is 14. Product 20: 30 / 9 x 3 =
    // 10, less 60 in stock, gives -50, which is listed only with choice 0.
    const Case cases[] = {
        {0, "21", "14", "14"},  // 42 units, no stock
        {0, "20", "10", "-50"}, // 30 units, 60 in stock
        {1, "21", "14", "14"},
        {1, "20", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("product ") + c.product + " item " + std::to_string(c.choice));
        FilterWindowStandIn window(QStringLiteral("frm_sugcompras"));
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.setText("DBEdit1", "1");
        window.setText("edtDiasVenda", "9");
        window.setText("edtQtdDiasEst", "3");
        window.chooseItem("RadioGroup1", c.choice);
        openForReport(rowOf("sdsSugCompras").connection);
        quorin::data::SimpleDataSet &ds = dataSet("sdsSugCompras");
        if (!c.suggestion) {
            EXPECT_FALSE(ds.locate("COD_PRODUTO", QString::fromLatin1(c.product)));
            continue;
        }
        ASSERT_TRUE(ds.locate("COD_PRODUTO", QString::fromLatin1(c.product)));
        // Both values are compared exactly. Had 42 / 9 been rounded to 4.67 first, the days of
        // stock would come out as 14.01 and fail.
        for (const auto &[column, expected] : {std::pair{"ESTOQUEDIAS", c.daysOfStock}, {"SUGCOMPRAS", c.suggestion}}) {
            const quorin::data::Field *field = ds.fieldByName(column);
            EXPECT_TRUE(field->asDecimal() == *quorin::data::Decimal::parse(QString::fromLatin1(expected)))
                << column << " " << field->asString().toStdString() << " instead of " << expected;
        }
    }
}

TEST_F(ReportDataArithmetic, CostOfTheStockIsTheBoxesInStockTimesTheCostOfABox)
{
    FilterWindowStandIn window(QStringLiteral("frm_cue_forn"));
    window.setText("dbedtcodforn", "1");
    openForReport(rowOf("sdsrelcueforn").connection);
    quorin::data::SimpleDataSet &ds = dataSet("sdsrelcueforn");
    // Product 20's 60 units at 12 a box are 5 boxes at 30, so 150; here the whole stock counts,
    // without subtracting the 12 to invoice.
    for (const auto &[product, cost] : {std::pair{"20", "150"}, {"26", "0.005"}}) {
        SCOPED_TRACE(product);
        ASSERT_TRUE(ds.locate("COD_PRODUTO", QString::fromLatin1(product)));
        const quorin::data::Field *field = ds.fieldByName("CUETOTAL");
        EXPECT_TRUE(field->asDecimal() == *quorin::data::Decimal::parse(QString::fromLatin1(cost)))
            << field->asString().toStdString() << " instead of " << cost;
    }
}

TEST_F(ReportDataArithmetic, DisplayFormatsOfTheColumns)
{
    struct Case {
        const char *dataSet;
        const char *column;
        const char *format;
    };
    const Case cases[] = {
        {"sdsvndvendedor", "TOTQTDEVND", "#####"},
        {"sdsvndvendedor", "TOTVND", "#,0.00"},
        {"sdsvlrmedioprod", "TOTQTDEVND", "##,##0.00"},
        {"sdsvlrmedioprod", "VLR_MEDIO", "##,##0.00"},
        {"sdscomvndclieprod", "COMISSAO", "##,#0.0000"},
        {"sdscomvndcliente", "PERCENT", "#,###,##0.00"},
        {"sdsComissaoPedido", "DAT_EMISSAO", "dd/mm/yyyy"},
        {"sdsVndprodmes", "QTD_MES1", "#,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + c.column);
        // Each dataset is opened through its window, as in the figures test, before its field's
        // format is read.
        openForMarch(c.dataSet);
        EXPECT_EQ(dataSet(c.dataSet).fieldByName(c.column)->displayFormat(), c.format);
    }
}

TEST_F(ReportDataArithmetic, ACodeThatIsBlankOrNoNumberStopsTheReport)
{
    struct Case {
        const char *dataSet;
        const char *window;
        const char *control;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"sdsvndcliente", "frm_cmpclie", "DBEdit1", "", "Código do vendedor: informe um número."},
        {"sdsvndcliente", "frm_cmpclie", "DBEdit1", "  ", "Código do vendedor: informe um número."},
        {"sdscomvndforn", "frm_comvndforn", "DBEdit1", "7a", "Código do vendedor: '7a' não é um número."},
        {"sdsvndvendprod", "frm_vndvendedorprod", "DBEdit1", "", "Código do produto: informe um número."},
        {"sdsVendaRede", "frm_venda_redes", "DBEdit1", "um", "Código da empresa: 'um' não é um número."},
        {"sdsVndprodmes", "frm_vndprodmes", "CmBxAno", "", "Ano: informe um número."},
        // an optional seller may be blank, but not letters
        {"sdsBoni", "frm_bonifi", "DBEdit1", "x", "Código do vendedor: 'x' não é um número."},
        {"sdsComissaoLiquidez", "frm_com_liquidez", "dbedtCodVend", "7-", "Código do vendedor: '7-' não é um número."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " '" + c.text + "'");
        FilterWindowStandIn window(QString::fromLatin1(c.window));
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // The usual edits get a valid 1 first, so only the control under test holds bad text when
        // it overwrites one of them.
        window.setText("DBEdit1", "1");
        window.setText("DBEdit2", "1");
        window.setText(c.control, QString::fromUtf8(c.text));
        quorin::data::SimpleDataSet &ds = dataSet(c.dataSet);
        // open must throw ConversionError with the control's message. Any other exception escapes
        // and fails the test, and an open that succeeds is reported by ADD_FAILURE.
        try {
            ds.open();
            ADD_FAILURE() << "opened";
        } catch (const quorin::data::ConversionError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.message));
        }
        // The refused open leaves the dataset closed.
        EXPECT_FALSE(ds.isActive());
    }
}

TEST_F(ReportDataArithmetic, AReportReadsTheWindowThatIsOpenNow)
{
    {
        FilterWindowStandIn window(QStringLiteral("frm_cmpclie"));
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.setText("DBEdit1", "7");
        openForReport(QStringLiteral("Rvdsvndcliente"));
        EXPECT_EQ(dataSet("sdsvndcliente").recordCount(), 1);
        // Moving the same window's period to February and reopening gives no rows, so every open
        // reads the window's current values.
        window.setPeriod(QDate(2026, 2, 1), QDate(2026, 2, 28));
        openForReport(QStringLiteral("Rvdsvndcliente"));
        EXPECT_EQ(dataSet("sdsvndcliente").recordCount(), 0);
    }
    // The window was destroyed at the end of the block, so opening the report now raises
    // UserError.
    EXPECT_THROW(openForReport(QStringLiteral("Rvdsvndcliente")), quorin::UserError);
}
