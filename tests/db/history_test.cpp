/*
 * Checks the monthly product history and the seller commissions that the history procedures build
 * from a fixed March of invoices, order items and purchase entries. SetUp loads conditions,
 * products, commission groups, nine invoices and four entries, and each test calls rebuild with a
 * period before reading results back through march, commissions and the fixture's text and scalar
 * helpers. Invoices 3 to 7 each carry 240 units of product 10, so product 10 showing only invoice
 * 1's 432 proves each of them was left out. Entries are all of product 10 and feed the last-entry
 * columns.
 */
#include "tests/db/DbFixture.h"

// March 2026 of a small shop: invoices that count as sales and invoices that must not.
class HistoryTest : public DbFixture
{
protected:
    // Starts from the schema template. Condition 1 is a plain sale, 7 is a bonus and 8 is kept out
    // of the sales reports, and the invoices below pick among them.
    void SetUp() override
    {
        open(quorin::test::Template::Schema);
        // Products carry units per box and a per-box cost. Product 10 has 24 per box at 48, so
        // invoice 1's 48 units are 2 boxes costing 2 * 48 = 96, the expected March cost. Product
        // 20 has 12 per box at 30, so 24 units give 2 boxes and 60. The commission rows give
        // product 10 of company 1 five and product 40 of company 2 two and a half. Product 20 has
        // no commission row.
        execAll({
            "INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (1, 'N', 'S')",
            "INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (7, 'S', 'N')",
            "INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (8, 'N', 'N')",
            "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_UND_CX, VLR_CUE) VALUES (1, 10, 24, 48)",
            "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_UND_CX, VLR_CUE) VALUES (1, 20, 12, 30)",
            "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_UND_CX, VLR_CUE) VALUES (1, 30, 24, 10)",
            "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, QTD_UND_CX, VLR_CUE) VALUES (2, 40, 10, 5)",
            "INSERT INTO COMISSAO_GRUPO VALUES (1, 10, 5)",
            "INSERT INTO COMISSAO_GRUPO VALUES (2, 40, 2.5)",
        });
        // company, invoice, date, condition, sale type, cancelled, seller
        invoice(1, 1, "2026-03-10", 1, 4, "N", 7); // counts
        invoice(1, 2, "2026-03-20", 1, 5, "N", 7); // counts, but its item has no order item
        invoice(1, 3, "2026-03-12", 1, 4, "S", 7); // cancelled
        invoice(1, 4, "2026-03-12", 7, 2, "N", 7); // bonus
        invoice(1, 5, "2026-03-12", 1, 3, "N", 7); // exchange: sale type 3
        invoice(1, 6, "2026-03-12", 8, 4, "N", 7); // condition left out of the sales reports
        invoice(1, 7, "2026-04-01", 1, 4, "N", 7); // next month
        invoice(1, 8, "2026-03-25", 1, 4, "N", 7); // its lot differs from its order item's
        invoice(2, 9, "2026-03-15", 1, 5, "N", 8); // the other company

        // invoice, order, product, packaging item, lot, quantity, price, discount, order item?
        item(1, 1, 100, 10, "101", "NULL", 48, "10", "1", true);   // 48 * 9 = 432; 2 boxes
        // Lot, price and discount are SQL literals with their quotes, so 'L1' and NULL reach the
        // invoice item and its order item as written.
        item(1, 1, 100, 20, "201", "'L1'", 24, "5", "0", true);    // 120; 2 boxes
        item(1, 2, 101, 10, "101", "NULL", 24, "10", "0", false);
        // Orders 103 to 107 each take 240 units, which is 10 boxes of product 10, so any of these
        // invoices being counted would change product 10's figures.
        for (int nf : {3, 4, 5, 6, 7})
            item(1, nf, 100 + nf, 10, "101", "NULL", 240, "10", "0", true);
        // Invoice 8's item has lot 'L2', but its order item is inserted by hand with a NULL lot.
        // Product 20 ending at 120, invoice 1 alone, shows this item is not counted.
        item(1, 8, 108, 20, "201", "'L2'", 12, "5", "0", false);
        exec("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PROD_EMB, NUM_LOTE, QTD_VENDA) "
             "VALUES (1, 108, '201', NULL, 12)");
        // Company 2's only sale: 20 units at 2 with no discount give 40, 20 / 10 = 2 boxes and a
        // cost of 2 * 5 = 10.
        item(2, 9, 200, 40, "401", "NULL", 20, "2", "0", true);     // 40; 2 boxes

        // Entries: the last day up to the period's end counts, with all its units.
        entry(900, "2026-03-05", "N", {100});
        // Entry 901 adds 30 + 20 = 50 units on the 28th, the expected last entry for the whole
        // month. Entry 902 falls in April and 903 is cancelled, so neither may replace it.
        entry(901, "2026-03-28", "N", {30, 20});
        entry(902, "2026-04-02", "N", {7});
        entry(903, "2026-03-30", "S", {999});
    }

    // Adds one header in series '01'. Every argument is formatted into the SQL, so date and
    // cancelled are bare texts that the statement quotes itself.
    void invoice(int company, int number, const char *date, int condition, int saleType,
                 const char *cancelled, int seller)
    {
        exec(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, DAT_EMISSAO, "
                            "COD_COND_PGTO, COD_TIP_VENDA, STA_DEV_CANCEL, COD_VENDEDOR) "
                            "VALUES (%1, %2, '01', '%3', %4, %5, '%6', %7)")
                 .arg(company).arg(number).arg(date).arg(condition).arg(saleType).arg(cancelled).arg(seller));
    }
    // Adds an invoice item. With withOrderItem set, it also adds an order item that copies its
    // company, order, product, packaging, lot and quantity, so the two match on lot.
    void item(int company, int number, int order, int product, const char *packaging,
              const char *lot, int quantity, const char *price, const char *discount, bool withOrderItem)
    {
        exec(QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, "
                            "COD_PRODUTO, COD_PEDIDO, NUM_LOTE, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC) "
                            "VALUES (%1, %2, '01', '%3', %4, %5, %6, %7, %8, %9)")
                 .arg(company).arg(number).arg(packaging).arg(product).arg(order).arg(lot)
                 .arg(quantity).arg(price).arg(discount));
        if (withOrderItem)
            exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, "
                                "NUM_LOTE, QTD_VENDA) VALUES (%1, %2, %3, '%4', %5, %6)")
                     .arg(company).arg(order).arg(product).arg(packaging).arg(lot).arg(quantity));
    }
    // Adds a purchase entry for company 1, supplier 3, series '1', with one product 10 item per
    // listed quantity. The entry's units are the sum of the list.
    void entry(int number, const char *date, const char *cancelled, const QList<int> &quantities)
    {
        exec(QStringLiteral("INSERT INTO NOTA_CAB_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, "
                            "COD_FORNECEDOR, DAT_ENTRADA, STA_DEV_CANCEL) VALUES (1, %1, '1', 3, '%2', '%3')")
                 .arg(number).arg(date).arg(cancelled));
        for (int quantity : quantities)
            exec(QStringLiteral("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, "
                                "COD_FORNECEDOR, COD_PRODUTO, QTD_COMPRA) VALUES (1, %1, '1', 3, 10, %2)")
                     .arg(number).arg(quantity));
    }

    // Fills March 2026 from the given period through all four history procedures. The period is
    // passed apart from the month, so a narrower span still writes the March columns.
    void rebuild(const char *from, const char *to)
    {
        for (const char *procedure : {"PRC_HIST_PRODUTO", "PRC_HIST_PRODUTO_2", "PRC_HIST_PRODUTO_VEND",
                                      "PRC_HIST_PRODUTO_VEND_2"})
            exec(QStringLiteral("EXECUTE PROCEDURE %1(2026, 3, '%2', '%3')").arg(procedure, from, to));
        // Commissions come after the history, for company 1 and March 2026.
        exec("EXECUTE PROCEDURE PRC_COMISSAO_VENDEDOR_2(1, 2026, 3)");
    }
    // Boxes / sales / cost of March for a product.
    QString march(int company, int product)
    {
        // Joins March's boxes, sales and cost into one text. Each keeps its stored decimal scale,
        // as in '2.000 / 432.00 / 96.00'.
        return text(QStringLiteral("SELECT QTD_MES3 || ' / ' || VND_MES3 || ' / ' || FAT_MES3 FROM HIST_PRODUTO "
                                   "WHERE COD_EMP = %1 AND COD_ANO = 2026 AND COD_PRODUTO = %2")
                        .arg(company).arg(product));
    }
    QStringList commissions()
    {
        QSqlQuery q(m_db);
        // Each row becomes seller/product/percentage/user as one text, sorted by that text, so the
        // list compares in a fixed order.
        q.exec("SELECT COD_VENDEDOR || '/' || COD_PRODUTO || '/' || PER_COMISSAO || '/' || COD_USUARIO "
               "FROM COMISSAO_VENDEDOR WHERE COD_ANO = 2026 AND COD_MES = 3 ORDER BY 1");
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }
};

TEST_F(HistoryTest, MonthOfSalesGoesIntoThatMonthsColumns)
{
    // Stale figures of the month are replaced, other months stay.
    exec("INSERT INTO HIST_PRODUTO (COD_EMP, COD_ANO, COD_PRODUTO, VND_MES2, VND_MES3) VALUES (1, 2026, 10, 999, 555)");
    // Product 10's stale row has 999 in February and 555 in March. The rebuild must overwrite
    // March and leave February alone.
    rebuild("2026-03-01", "2026-03-31");

    EXPECT_EQ(march(1, 10), "2.000 / 432.00 / 96.00");
    EXPECT_EQ(march(1, 20), "2.000 / 120.00 / 60.00");
    // Product 30 sold nothing yet has a row of zeros. With 10, 20 and 40 it makes the four rows
    // counted below.
    EXPECT_EQ(march(1, 30), "0.000 / 0.00 / 0.00");
    EXPECT_EQ(march(2, 40), "2.000 / 40.00 / 10.00");
    EXPECT_EQ(text("SELECT VND_MES2 FROM HIST_PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), "999");
    // April of the seeded row reads 0.
    EXPECT_EQ(text("SELECT VND_MES4 FROM HIST_PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), "0");
    EXPECT_EQ(text("SELECT DAT_ULT_ENTRADA || ' ' || QTD_ULT_ENTRADA FROM HIST_PRODUTO "
                   "WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), "2026-03-28 50.000");

    // Running the month again gives the same figures.
    rebuild("2026-03-01", "2026-03-31");
    EXPECT_EQ(march(1, 10), "2.000 / 432.00 / 96.00");
    // Still four rows after the second run, so a rebuild updates existing rows instead of adding
    // them again.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HIST_PRODUTO").toInt(), 4);
}

TEST_F(HistoryTest, PeriodNotTheMonthBoundsTheFigures)
{
    const struct {
        const char *from;
        const char *to;
        const char *product10;
        const char *lastEntry;
    } cases[] = {
        {"2026-03-01", "2026-03-31", "2.000 / 432.00 / 96.00", "2026-03-28 50.000"},
        {"2026-03-11", "2026-03-31", "0.000 / 0.00 / 0.00", "2026-03-28 50.000"},
        {"2026-03-10", "2026-03-20", "2.000 / 432.00 / 96.00", "2026-03-05 100.000"},
    };
    // The cases run in order on one database, so each rebuild must replace the previous case's
    // March figures. The second case starts the day after invoice 1 and loses all of product 10's
    // sales. The third ends before entry 901 and falls back to entry 900's 100 units on the 5th.
    for (const auto &c : cases) {
        rebuild(c.from, c.to);
        EXPECT_EQ(march(1, 10), c.product10) << c.from << " " << c.to;
        EXPECT_EQ(text("SELECT DAT_ULT_ENTRADA || ' ' || QTD_ULT_ENTRADA FROM HIST_PRODUTO "
                       "WHERE COD_EMP = 1 AND COD_PRODUTO = 10"), c.lastEntry) << c.from << " " << c.to;
    }
}

TEST_F(HistoryTest, CommissionRowsForEverySellerAndProductSoldInTheMonth)
{
    // Seller 99 is in no invoice. Its March row must disappear on rebuild, while the February row
    // inserted next must survive.
    exec("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
         "VALUES (2026, 3, 99, 10, 1)");
    exec("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
         "VALUES (2026, 2, 99, 10, 1)");
    rebuild("2026-03-01", "2026-03-31");

    // Seller 7 sold products 10 and 20; 20 has no commission entry. Seller 8 sold 40
    // for company 2. The month's earlier rows are gone, February's stay.
    EXPECT_EQ(commissions(), QStringList({"7/10/5.000/1", "8/40/2.500/1"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMISSAO_VENDEDOR WHERE COD_MES = 2").toInt(), 1);
}

TEST_F(HistoryTest, MonthOutsideTheYearIsRefused)
{
    // Months 13 and 0 lie outside 1 to 12. Each procedure must raise EXC_PERIODO_INVALIDO, whose
    // name appears in the failure text.
    for (const char *call : {"EXECUTE PROCEDURE PRC_HIST_PRODUTO_VEND(2026, 13, '2026-03-01', '2026-03-31')",
                             "EXECUTE PROCEDURE PRC_HIST_PRODUTO(2026, 0, '2026-03-01', '2026-03-31')",
                             "EXECUTE PROCEDURE PRC_COMISSAO_VENDEDOR_2(1, 2026, 13)"})
        EXPECT_TRUE(failure(call).contains("EXC_PERIODO_INVALIDO")) << call;
}
