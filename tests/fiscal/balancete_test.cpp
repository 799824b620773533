/*
 * Checks the result statement window against sales, commissions and payments inserted with SQL
 * around March 2026. SetUp registers the fiscal report data on dmQuorin, seeds the rows and opens
 * the window. calculate sets the two dates and clicks the query button, and shown reads one of the
 * statement's edits. The tests cover the figures and their shares of net sales, shares with no net
 * sales, the group grid and the accounts of its current group, the statement dropped when a date
 * moves, and printing, which passes every figure to the report and closes the window.
 */
#include "tests/commercial/windows_fixture.h"

#include "fiscal/FiscalReportData.h"
#include "fiscal/unt_cons_balancete.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// March 2026: net sales 1.000,00 (600 on the 1st, 400 on the 31st), cost 400,00,
// commission 5% = 50,00 and expenses 150,00 - 33,33 = 116,67, whose share of net sales
// is no whole percentage. Around them, rows that must not count: sales on 28/02 and
// 01/04, a cancelled invoice, an item sold from an order item of another lot, a
// commission rate of another month, payments of group 100, of an account of type "R"
// and one outside the period.
class ResultStatementWindow : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        quorin::fiscal::registerFiscalReportData(*dmQuorin);
        execute("INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) "
                "VALUES (1, 'A VISTA', 'N', 'S')");
        execute("INSERT INTO GRUPO_PRODUTO VALUES (1, 1, 'FIOS')");
        execute("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_GRUPO_PRODUTO, QTD_UND_CX, VLR_CUE) "
                "VALUES (1, 1001, 'NYLON 3-0', 1, 1, 40)");
        execute("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_GRUPO_PRODUTO, QTD_UND_CX, VLR_CUE) "
                "VALUES (1, 1002, 'SEDA 2-0', 1, 1, 10)");
        // The March rate of 5% applies to March sales. The February rate of 50% is used by the
        // February calculation in the moves test.
        execute("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                "VALUES (2026, 3, 7, 1001, 5)");
        execute("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, PER_COMISSAO) "
                "VALUES (2026, 2, 7, 1001, 50)");
        // Counted in March are invoices 1 and 2: 6 + 4 boxes at 100 give 1.000,00 net sales and
        // cost 10 × 40 = 400,00. Invoices 3 and 4 fall outside the month, 5 is cancelled, and 6
        // has lot L2 against an order item without one.
        sale(1, "2026-03-01", 1001, 6, "N");
        sale(2, "2026-03-31", 1001, 4, "N");
        sale(3, "2026-02-28", 1001, 3, "N");
        sale(4, "2026-04-01", 1001, 3, "N");
        sale(5, "2026-03-15", 1001, 9, "S");
        sale(6, "2026-03-16", 1002, 2, "N", "'L2'");

        execute("INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 20, 'ENERGIA SA')");
        execute("INSERT INTO GRUPO_CONTA VALUES (100, 'COMPRA DE MERCADORIA')");
        execute("INSERT INTO GRUPO_CONTA VALUES (200, 'DESPESAS FIXAS')");
        // Account columns are code, name, group and type. Account 1 is in group 100 and account 3
        // is of type "R", so neither counts as an expense.
        execute("INSERT INTO CONTA VALUES (1, 'FIOS', 100, 'D')");
        execute("INSERT INTO CONTA VALUES (2, 'ENERGIA', 200, 'D')");
        execute("INSERT INTO CONTA VALUES (3, 'APLICACAO', 200, 'R')");
        // March expenses are 150 - 33,33 = 116,67, all on account 2. Payments 3 and 4 are left out
        // by group and type, and payment 5 falls in February.
        payment(1, 2, "2026-03-01", "150");
        payment(2, 2, "2026-03-31", "-33.33");
        payment(3, 1, "2026-03-10", "999");
        payment(4, 3, "2026-03-10", "77");
        payment(5, 2, "2026-02-28", "500");

        window = new Tfrm_cons_balancete();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowsFixture::TearDown();
    }

    // An invoice of one item sold from an order item of the same quantity (lot NULL
    // unless the invoice item has another lot).
    static void sale(int number, const char *day, int product, int quantity, const char *cancelled,
                     const char *itemLot = "NULL")
    {
        // The order number equals the invoice number, so each invoice item finds an order item of
        // the same product and quantity. The product-packaging code is the product followed by
        // "1".
        execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, "
                        "COD_PEDIDO, COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL) "
                        "VALUES (1, %1, '01', 40, 7, %1, 1, 4, DATE '%2', '%3')")
                    .arg(number).arg(day, cancelled));
        execute(QString("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                        "VALUES (1, %1, %2, '%2' || '1', %3)").arg(number).arg(product).arg(quantity));
        // itemLot is spliced into the SQL as written, so callers pass a quoted literal such as
        // "'L2'" or the default NULL. The price is 100 with no discount.
        execute(QString("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                        "COD_PEDIDO, NUM_LOTE, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC) "
                        "VALUES (1, %1, '01', '%2' || '1', %2, %1, %4, %3, 100, 0)")
                    .arg(number).arg(product).arg(quantity).arg(itemLot));
    }

    static void payment(int document, int account, const char *day, const char *value)
    {
        // value is spliced in as text, which keeps "-33.33" exact. DAT_PGTO_TOTAL is the payment
        // date the tests place inside or outside the period.
        execute(QString("INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_CONTA, "
                        "DAT_PGTO_TOTAL, VLR_PGTO) VALUES (1, %1, 1, 20, %2, DATE '%3', %4)")
                    .arg(document).arg(account).arg(day, value));
    }

    QString shown(const char *edit) const { return window->statementEdit(edit)->text(); }

    void calculate(const QDate &from, const QDate &to)
    {
        window->dtInicial->setDate(from);
        window->DtFinal->setDate(to);
        QTest::mouseClick(window->spbConsultaNf, Qt::LeftButton);
    }

    Tfrm_cons_balancete *window = nullptr;
};

TEST_F(ResultStatementWindow, ComputesTheLinesAndTheirSharesOfNetSales)
{
    // The window opens on 1 to 31 March 2026 with an empty statement and printing off.
    EXPECT_EQ(window->dtInicial->date(), QDate(2026, 3, 1));
    EXPECT_EQ(window->DtFinal->date(), QDate(2026, 3, 31));
    EXPECT_EQ(shown("EdtSaldoFinal"), "0,00");
    EXPECT_FALSE(window->btnImprimir->isEnabled());

    // Company 2 has no rows of its own yet gets the same figures, so the statement does not filter
    // by the company field.
    for (const char *company : {"1", "2"}) {
        SCOPED_TRACE(company); // no figure depends on the company
        window->dbedtCodEmp->setText(company);
        calculate(QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
        // Gross balance is 1000 - 400 - 50 = 550, and final balance is 550 - 116,67 = 433,33. Each
        // share is its line over net sales of 1000, so 116,67 gives 11,67 and 433,33 gives 43,33.
        const std::pair<const char *, const char *> expected[] = {
            {"EdtFatbruto", "0,00"},     {"EdtDevol", "0,00"},        {"EdtComissao", "50,00"},
            {"edtPCom", "5,00"},         {"EdtFatLiq", "1.000,00"},   {"EdtCmv", "400,00"},
            {"edtPCMV", "40,00"},        {"EdtSaldoBruto", "550,00"}, {"edtPSaldoBRT", "55,00"},
            {"EdtOutReceitas", "0,00"},  {"EdtTotDesp", "116,67"},    {"edtPDesp", "11,67"},
            {"EdtSaldoLiq", "0,00"},     {"EdtSaldoFinal", "433,33"}, {"edtPSaldoFinal", "43,33"},
        };
        for (const auto &[edit, text] : expected)
            EXPECT_EQ(shown(edit), text) << edit;
        EXPECT_TRUE(window->btnImprimir->isEnabled());
    }
}

// Here a missing lot number reads as 0: an item of lot "0" sold from an order item
// without a lot counts.
TEST_F(ResultStatementWindow, AMissingLotMatchesTheLotZero)
{
    // Sale 7 is the only sale on 20 March: 2 × 100 = 200 net and 2 × 10 = 20 cost.
    sale(7, "2026-03-20", 1002, 2, "N", "'0'");
    calculate(QDate(2026, 3, 20), QDate(2026, 3, 20));
    EXPECT_EQ(shown("EdtFatLiq"), "200,00");
    EXPECT_EQ(shown("EdtCmv"), "20,00");
}

TEST_F(ResultStatementWindow, ShowsZeroSharesWithoutNetSales)
{
    // 1 to 27 February takes in no sale, so every share stays 0,00 instead of dividing by zero,
    // and no error dialog appears.
    calculate(QDate(2026, 2, 1), QDate(2026, 2, 27));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(shown("EdtFatLiq"), "0,00");
    for (const char *share : {"edtPCom", "edtPCMV", "edtPSaldoBRT", "edtPDesp", "edtPSaldoFinal"})
        EXPECT_EQ(shown(share), "0,00") << share;
    EXPECT_TRUE(window->btnImprimir->isEnabled());
}

TEST_F(ResultStatementWindow, ListsEveryGroupAndDrillsIntoTheAccountsOfTheOneClicked)
{
    calculate(QDate(2026, 3, 1), QDate(2026, 3, 31));
    auto &groups = dmQuorin->cds("cdsConsMovGerencial");
    // Groups 100 and 200 both have March payments, yet group 100's payment still stays out of the
    // expenses.
    ASSERT_EQ(groups.recordCount(), 2); // group 100 is listed, though not an expense
    EXPECT_LE(window->DBGrdMovi->horizontalHeader()->length(), window->DBGrdMovi->viewport()->width())
        << "every group column in view";
    groups.first();
    EXPECT_EQ(groups.fieldByName("COD_GRUPO")->asInteger(), 100);
    groups.next();
    // Clicks the second row, group 200, which loads that group's accounts.
    QTest::mouseClick(window->DBGrdMovi->viewport(), Qt::LeftButton, {},
                      window->DBGrdMovi->visualRect(window->DBGrdMovi->model()->index(1, 1)).center());
    auto &accounts = dmQuorin->cds("cdsConsMovGerConta");
    ASSERT_TRUE(accounts.isActive());
    QStringList listed;
    for (accounts.first(); !accounts.eof(); accounts.next())
        listed << accounts.fieldByName("DES_CONTA")->asString() + " " + accounts.fieldByName("TOTMOV")->displayText();
    // Group 200's payments in date order: account 2 on the 1st and 31st, and account 3 on the
    // 10th. The type "R" account is listed here even though it is left out of the expenses.
    EXPECT_EQ(listed, QStringList({"ENERGIA 150,00", "APLICACAO 77,00", "ENERGIA -33,33"}));
}

// The accounts are those of the group current in its grid, for the period calculated,
// however the group became current; a date moved after a calculation drops it whole,
// so nothing of another period is shown or printed, and a window opened again starts
// as opened.
TEST_F(ResultStatementWindow, TheAccountsFollowTheCurrentGroupAndAMovedDateDropsTheStatement)
{
    auto &accounts = dmQuorin->cds("cdsConsMovGerConta");
    // Reads rows by index instead of moving the cursor, so the check never changes the current
    // account. An inactive data set gives an empty string.
    const auto shownAccounts = [&] {
        QStringList listed;
        if (accounts.isActive())
            for (int r = 0; r < accounts.recordCount(); ++r)
                listed << accounts.valueAt(r, accounts.fieldByName("COD_CONTA")->index()).toString() + "/"
                              + accounts.valueAt(r, accounts.fieldByName("DAT_PGTO_TOTAL")->index()).toDate().toString("dd");
        return listed.join(' ');
    };
    // Moves run in order on one window, and the expected accounts are "account/day" of the group
    // then current: group 100 after a calculation or a click on row 0, group 200 after Down.
    // February has only payment 5, giving "2/28" and a final balance of 300 - 120 - 150 - 500 =
    // -470,00 at the 50% rate.
    const struct {
        const char *move;
        std::function<void()> act;
        const char *accounts;
        const char *finalBalance;
    } moves[] = {
        {"a calculation", [&] { calculate(QDate(2026, 3, 1), QDate(2026, 3, 31)); }, "1/10", "433,33"},
        {"Down", [&] { window->DBGrdMovi->setFocus(); QTest::keyClick(window->DBGrdMovi, Qt::Key_Down); },
         "2/01 3/10 2/31", "433,33"},
        {"a click on a cell",
         [&] {
             QTest::mouseClick(window->DBGrdMovi->viewport(), Qt::LeftButton, {},
                               window->DBGrdMovi->visualRect(window->DBGrdMovi->model()->index(0, 1)).center());
         },
         "1/10", "433,33"},
        {"Down again", [&] { QTest::keyClick(window->DBGrdMovi, Qt::Key_Down); }, "2/01 3/10 2/31", "433,33"},
        {"a calculation of February", [&] { calculate(QDate(2026, 2, 1), QDate(2026, 2, 28)); }, "2/28", "-470,00"},
        {"a date moved", [&] { window->dtInicial->setDate(QDate(2026, 3, 1)); }, "", "0,00"},
    };
    for (const auto &move : moves) {
        move.act();
        EXPECT_EQ(shownAccounts(), move.accounts) << move.move;
        EXPECT_EQ(shown("EdtSaldoFinal"), move.finalBalance) << move.move;
    }
    // Once the date moved, the groups are closed and printing is off, so a Space on the disabled
    // button runs no report.
    EXPECT_FALSE(dmQuorin->cds("cdsConsMovGerencial").isActive());
    EXPECT_FALSE(window->btnImprimir->isEnabled());
    QTest::keyClick(window->btnImprimir, Qt::Key_Space);
    EXPECT_TRUE(report.calls.isEmpty());

    // The statement is calculated, then the window is closed and created anew. dmQuorin outlives
    // the window, so its groups, accounts and final balance must come back empty.
    calculate(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTest::mouseClick(window->btnSair, Qt::LeftButton);
    delete window;
    window = new Tfrm_cons_balancete();
    window->show();
    EXPECT_FALSE(dmQuorin->cds("cdsConsMovGerencial").isActive());
    EXPECT_FALSE(accounts.isActive());
    EXPECT_EQ(shown("EdtSaldoFinal"), "0,00");
}

TEST_F(ResultStatementWindow, PrintsTheStatementWithThePeriodsPaymentsAndCloses)
{
    calculate(QDate(2026, 3, 1), QDate(2026, 3, 31));
    auto &payments = dmQuorin->sds("sdsRelGerenAnal");
    // Counts the period's payments: the four of March, including group 100's and the type "R" one,
    // but not February's.
    payments.open(); // as the report engine does while the window is open
    EXPECT_EQ(payments.recordCount(), 4);
    payments.close();

    QTest::mouseClick(window->btnImprimir, Qt::LeftButton);
    // Parameters arrive in this order, with dates as dd/MM/yyyy and values as shown in the edits,
    // before rptbalancete runs.
    EXPECT_EQ(report.calls,
              QStringList({"DT_INICIO=01/03/2026", "DT_FIM=31/03/2026", "VLR_FBRUTO=0,00", "VLR_DEVCLIE=0,00",
                           "VLR_COM=50,00", "P_COM=5,00", "VLR_FLIQUIDO=1.000,00", "VLR_CMV=400,00", "P_CMV=40,00",
                           "VLR_SBRUTO=550,00", "P_SBRUTO=55,00", "VLR_OUTREC=0,00", "VLR_TDESP=116,67",
                           "P_DESP=11,67", "VLR_SLIQ=0,00", "VLR_SFINAL=433,33", "P_SFINAL=43,33",
                           "run rptbalancete"}));
    // Printing leaves the payments data set closed and hides the window.
    EXPECT_FALSE(payments.isActive());
    EXPECT_FALSE(window->isVisible());
}
