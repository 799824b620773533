/*
 * Checks the invoice cancellation window against rows inserted with SQL. The fixture opens the
 * window; search fills company, number and series and clicks the search button; cancel queues the
 * answer to the confirmation and then clicks "Cancela NF". scalar and state read back every flag
 * and stock a cancellation can touch. InvoiceCancellationWindow covers a full cancellation, a
 * failing trigger, rows changed between search and cancel, another station cancelling first, a
 * refused confirmation, search fields changed after a search, and what each field accepts.
 * DemoInvoiceCancellation covers one product sold in two packagings.
 */
#include "tests/commercial/windows_fixture.h"

#include "fiscal/unt_cancela_nf.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "tests/support/OtherStation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// The cancellation window, driven through its search fields and buttons.
class CancellationWindowFixture : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        window = new Tfrm_cancela_nf();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowsFixture::TearDown();
    }

    // Returns the first column of the first row as text, or "<no row>" when the query fails or
    // finds nothing, so a broken check shows up as a mismatch in the comparison.
    static QString scalar(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        if (!q.exec(sql) || !q.next())
            return "<no row>";
        return q.value(0).toString();
    }

    void search(const QString &company, const QString &number, const QString &series)
    {
        window->dbedtCodEmp->setText(company);
        window->edtCodNF->setText(number);
        window->edtSerieNF->setText(series);
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
    }

    // The answer is queued first because the confirmation is asked inside the click.
    void cancel(quorin::Answer answer)
    {
        dialogs.answer(answer);
        QTest::mouseClick(window->btnCancelanf, Qt::LeftButton);
    }

    Tfrm_cancela_nf *window = nullptr;
};

// Invoice 100 of company 1, series 01: two lines of product 1001 (one order item of
// 10 boxes) and one of 1002 (5 boxes), from order 500 on load 7, with an open, a paid
// and a cancelled receivable. The same number in series OC and in company 2 stays
// untouched by everything below.
class InvoiceCancellationWindow : public CancellationWindowFixture
{
protected:
    // Company 2 gets the same client, seller, products with stock 100 and order 500 as company 1,
    // so any change that ignored the company would show in its part of state().
    void SetUp() override
    {
        CancellationWindowFixture::SetUp();
        execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (2, 'OUTRA')");
        // Order 500 holds 10 boxes of 1001 and 5 of 1002, the quantities the cancellation tests
        // expect back in stock.
        for (int company : {1, 2}) {
            execute(QString("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, NOM_FANTASIA) "
                            "VALUES (%1, 40, 'HOSPITAL SANTA CLARA', 'STA CLARA')").arg(company));
            execute(QString("INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (%1, 3, 'CARLA')")
                        .arg(company));
            for (int product : {1001, 1002})
                execute(QString("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_EST) "
                                "VALUES (%1, %2, 'NYLON %2', 100)").arg(company).arg(product));
            execute(QString("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CLIENTE, STA_CANCELADO) "
                            "VALUES (%1, 500, 40, 'N')").arg(company));
            execute(QString("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                            "VALUES (%1, 500, 1001, '10011', 10)").arg(company));
            execute(QString("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                            "VALUES (%1, 500, 1002, '10021', 5)").arg(company));
        }
        addInvoices();
    }

    // The three invoices numbered 100 and the receivables of the first.
    static void addInvoices()
    {
        // Company 1, series 01 is the invoice cancelled below. The copies in series OC and in
        // company 2 share number 100 and must stay untouched.
        addInvoice(1, "01");
        addInvoice(1, "OC");
        addInvoice(2, "01");
        // All four receivables belong to document 900 of invoice 100, series 01, company 1. Parcel
        // 1 is open, 2 paid, 3 already cancelled and 4 open, so a cancellation flags only 1 and 4.
        addReceivable(1, 1, "NULL", "N");
        addReceivable(1, 2, "DATE '2026-03-01'", "N");
        addReceivable(1, 3, "NULL", "S");
        addReceivable(1, 4, "NULL", "N");
    }

    static void addInvoice(int company, const char *series)
    {
        execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, "
                        "COD_PEDIDO, COD_CARGA, DAT_EMISSAO, VLR_TOT_NOTA, STA_DEV_CANCEL, SITUACAO_NFE) "
                        "VALUES (%1, 100, '%2', 40, 3, 500, 7, DATE '2026-03-10', 250, 'N', 'AUTORIZADA')")
                    .arg(company).arg(series));
        // Product 1001 is split into lines of 4 and 6 boxes from one order item of 10. Its stock
        // must therefore rise by 10 once, and 1002's by 5.
        const char *lines[][3] = {{"10011", "1001", "4"}, {"10011", "1001", "6"}, {"10021", "1002", "5"}};
        for (const auto &line : lines)
            execute(QString("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                            "COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC, STA_DEV_CANCEL) "
                            "VALUES (%1, 100, '%2', '%3', %4, 500, %5, 10, 0, 'N')")
                        .arg(company).arg(series, line[0], line[1], line[2]));
    }

    static void addReceivable(int company, int parcel, const char *paid, const char *cancelled)
    {
        execute(QString("INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_NOTA_FISCAL, "
                        "COD_SERIE, COD_PEDIDO, COD_CARGA, DAT_VENCIMENTO, DAT_PGTO_TOTAL, VLR_TITULO, STA_CANCELADO) "
                        "VALUES (%1, 900, %2, 40, 100, '01', 500, 7, DATE '2026-04-10', %3, 62.5, '%4')")
                    .arg(company).arg(parcel).arg(paid, cancelled));
    }

    // Every flag and stock that a cancellation touches, company by company.
    static QString state()
    {
        // Five sections joined by " | ": headers as company, series and flag; orders; items
        // ordered by quantity; receivables by parcel; and stock as company:product=quantity. LIST
        // follows each subquery's order, which keeps the string stable.
        return scalar("SELECT LIST(COD_EMP || COD_SERIE || STA_DEV_CANCEL, ' ') FROM "
                      "(SELECT * FROM NOTA_CAB ORDER BY COD_EMP, COD_SERIE)")
            + " | " + scalar("SELECT LIST(COD_EMP || STA_CANCELADO, ' ') FROM (SELECT * FROM PEDIDO_CAB ORDER BY COD_EMP)")
            + " | " + scalar("SELECT LIST(COD_EMP || COD_SERIE || STA_DEV_CANCEL, ' ') FROM "
                             "(SELECT * FROM NOTA_ITENS ORDER BY COD_EMP, COD_SERIE, QTD_VENDA)")
            + " | " + scalar("SELECT LIST(COD_PARC || STA_CANCELADO, ' ') FROM (SELECT * FROM CONTA_RECEBER ORDER BY COD_PARC)")
            + " | " + scalar("SELECT LIST(COD_EMP || ':' || COD_PRODUTO || '=' || CAST(QTD_EST AS INTEGER), ' ') FROM "
                             "(SELECT * FROM PRODUTO ORDER BY COD_EMP, COD_PRODUTO)");
    }

};

// state() of the seed as inserted: every flag N except receivable 3, and every stock 100.
const char *const Untouched =
    "101N 1OCN 201N | 1N 2N | 101N 101N 101N 1OCN 1OCN 1OCN 201N 201N 201N | 1N 2N 3S 4N "
    "| 1:1001=100 1:1002=100 2:1001=100 2:1002=100";

TEST_F(InvoiceCancellationWindow, CancelsHeaderOrderItemsAndOpenReceivablesReturningEachOrderQuantityOnce)
{
    search("1", "100", "01");
    ASSERT_TRUE(window->btnCancelanf->isEnabled()) << dialogs.texts().join('\n').toStdString();
    // The two lines of product 1001 show as one row, so the items grid has two rows.
    EXPECT_EQ(dmQuorin->cds("cdsConsultaNfItens").recordCount(), 2); // the two lines of 1001 are one row
    // Only parcels 1 and 4, the open ones, are listed.
    EXPECT_EQ(dmQuorin->cds("cdsConsultaTitulo").recordCount(), 2);  // paid and cancelled ones not listed
    for (const quorin::data::DBGrid *grid : {window->DBGrdItensNf, window->DBGrdTitulos})
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << "every column in view";

    cancel(quorin::Answer::Yes);

    EXPECT_EQ(dialogs.lastText(), "Nota Fiscal / Título cancelada(o) com sucesso.");
    EXPECT_FALSE(window->btnCancelanf->isEnabled());
    // Only company 1, series 01 changes: its header, order, three items and receivables 1 and 4
    // become S. Paid parcel 2 stays N, and stock of 1001 and 1002 rises from 100 to 110 and 105.
    EXPECT_EQ(state().toStdString(),
              "101S 1OCN 201N | 1S 2N | 101S 101S 101S 1OCN 1OCN 1OCN 201N 201N 201N | 1S 2N 3S 4S "
              "| 1:1001=110 1:1002=105 2:1001=100 2:1002=100");

    // A cancelled invoice is no longer found.
    search("1", "100", "01");
    EXPECT_EQ(dialogs.lastText(), "Nota Fiscal não encontrado !");
}

TEST_F(InvoiceCancellationWindow, AFailureAtTheReceivablesLeavesEverythingAsItWas)
{
    search("1", "100", "01");
    // Created after the search so the search is unaffected. From here on, any update of
    // CONTA_RECEBER raises 'falha simulada'.
    execute("CREATE TRIGGER TST_FALHA FOR CONTA_RECEBER BEFORE UPDATE AS BEGIN "
            "EXCEPTION EXC_PEDIDO_INEXISTENTE 'falha simulada'; END");

    cancel(quorin::Answer::Yes);

    // The message says nothing was changed and carries the text of the database error.
    EXPECT_TRUE(dialogs.lastText().startsWith("Nota Fiscal não cancelada; nada foi alterado.")) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains("falha simulada"));
    EXPECT_FALSE(window->btnCancelanf->isEnabled());
    // Nothing persists: not the header, the order, the items or the stock.
    EXPECT_EQ(state().toStdString(), Untouched);
}

TEST_F(InvoiceCancellationWindow, ARowChangedBehindTheWindowRollsTheWholeCancellationBack)
{
    struct Case {
        const char *change;
        const char *says;
    };
    // Each case changes one row after the search (receivable 4 paid, the header's NF-e status, or
    // the 1002 item flagged), and the message must name that row.
    const Case cases[] = {
        {"UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2026-03-12' WHERE COD_PARC = 4", "O título 900/4 foi pago"},
        {"UPDATE NOTA_CAB SET SITUACAO_NFE = 'DENEGADA' WHERE COD_EMP = 1 AND COD_SERIE = '01'",
         "A nota fiscal 100 foi alterada"},
        {"UPDATE NOTA_ITENS SET STA_DEV_CANCEL = 'S' WHERE COD_EMP = 1 AND COD_SERIE = '01' AND COD_PRODUTO = 1002",
         "O item 10021 da nota fiscal foi alterado"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        search("1", "100", "01");
        ASSERT_TRUE(window->btnCancelanf->isEnabled());
        execute(c.change);
        // The snapshot is taken after the change, so equality below means the cancellation wrote
        // nothing of its own.
        const QString changed = state();
        cancel(quorin::Answer::Yes);
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().endsWith("\nPesquise a nota fiscal novamente e repita o cancelamento."));
        EXPECT_FALSE(window->btnCancelanf->isEnabled());
        EXPECT_EQ(state(), changed);
        // Headers, items and receivables are rebuilt for the next case. Orders and stock need no
        // reset, since a refused cancellation leaves them as they were.
        execute("DELETE FROM CONTA_RECEBER");
        execute("DELETE FROM NOTA_ITENS");
        execute("DELETE FROM NOTA_CAB");
        addInvoices();
    }
}

// Two clerks cancel the same invoice at the same moment: the later one waits for the
// other's cancellation and is refused with what to do next; everything was cancelled
// and the stock returned once.
TEST_F(InvoiceCancellationWindow, TheLaterOfTwoCancellationsOfOneInvoiceIsToldWhatHappened)
{
    search("1", "100", "01");
    ASSERT_TRUE(window->btnCancelanf->isEnabled());
    // On another connection, the statements of a full cancellation of the same invoice: header,
    // order, items, stock raised by 10 and 5 through PRC_SOMA_ESTOQUE, and receivables 1 and 4.
    quorin::test::OtherStation other(
        database, {"UPDATE NOTA_CAB SET STA_DEV_CANCEL = 'S' WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 100"
                   " AND COD_SERIE = '01'",
                   "UPDATE PEDIDO_CAB SET STA_CANCELADO = 'S' WHERE COD_EMP = 1 AND COD_PEDIDO = 500",
                   "UPDATE NOTA_ITENS SET STA_DEV_CANCEL = 'S' WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 100"
                   " AND COD_SERIE = '01'",
                   "EXECUTE PROCEDURE PRC_SOMA_ESTOQUE 1, 1001, 10",
                   "EXECUTE PROCEDURE PRC_SOMA_ESTOQUE 1, 1002, 5",
                   "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S' WHERE COD_EMP = 1 AND COD_PARC IN (1, 4)"});

    cancel(quorin::Answer::Yes);

    // The other station's run must finish with an empty result.
    EXPECT_EQ(other.finish(), "");
    EXPECT_TRUE(quorin::test::readsAsConflict(dialogs.lastText(), "Nota Fiscal não cancelada; nada foi alterado.\n"))
        << dialogs.lastText().toStdString();
    // The state equals one successful cancellation: stock is 110 and 105, raised once rather than
    // twice.
    EXPECT_EQ(state().toStdString(),
              "101S 1OCN 201N | 1S 2N | 101S 101S 101S 1OCN 1OCN 1OCN 201N 201N 201N | 1S 2N 3S 4S "
              "| 1:1001=110 1:1002=105 2:1001=100 2:1002=100");
}

TEST_F(InvoiceCancellationWindow, RefusingTheConfirmationChangesNothing)
{
    search("1", "100", "OC");
    cancel(quorin::Answer::No);
    // The last two dialogs are the confirmation, with the number shown as 0100, and the notice
    // that the operation was cancelled.
    EXPECT_EQ(dialogs.texts().mid(dialogs.texts().size() - 2),
              QStringList({"Você tem certeza que deseja Cancelar a  Nota fiscal?\n\n"
                           "Número NF : 0100   Série NF: OC   Cód. Empresa: 1",
                           "Operação cancelada"}));
    EXPECT_FALSE(window->btnCancelanf->isEnabled());
    // After a refusal the search result is closed and the button is off.
    EXPECT_FALSE(dmQuorin->cds("cdsConsultaNf").isActive());
    EXPECT_EQ(state().toStdString(), Untouched);
}

// A search field changed after the search drops the invoice found: the panel and the
// grids empty and "Cancela NF" is off until the next search, so nothing is cancelled
// for an invoice the screen no longer names. The number field left as it was keeps it.
TEST_F(InvoiceCancellationWindow, AFieldChangedAfterTheSearchDropsTheInvoice)
{
    // Each change runs on a fresh search of invoice 100. The first only sends a focus-out to the
    // number field; the others type into one field.
    const struct {
        const char *change;
        std::function<void()> act;
        bool drops;
    } changes[] = {
        {"the number field left unchanged",
         [&] {
             QFocusEvent leave(QEvent::FocusOut);
             QApplication::sendEvent(window->edtCodNF, &leave);
         },
         false},
        {"a number typed over", [&] { QTest::keyClicks(window->edtCodNF, "1"); }, true},
        {"a series typed over", [&] { window->edtSerieNF->selectAll(); QTest::keyClicks(window->edtSerieNF, "oc"); }, true},
        {"a company typed over", [&] { window->dbedtCodEmp->selectAll(); QTest::keyClicks(window->dbedtCodEmp, "2"); }, true},
    };
    for (const auto &change : changes) {
        search("1", "100", "01");
        ASSERT_TRUE(window->btnCancelanf->isEnabled()) << change.change;
        change.act();
        EXPECT_EQ(window->btnCancelanf->isEnabled(), !change.drops) << change.change;
        for (const char *list : {"cdsConsultaNf", "cdsConsultaNfItens", "cdsConsultaTitulo"})
            EXPECT_EQ(dmQuorin->cds(list).isActive(), !change.drops) << change.change << " " << list;
        // When the invoice was dropped, a confirmed Space on the disabled button must still cancel
        // nothing.
        if (change.drops) {
            dialogs.answer(quorin::Answer::Yes);
            QTest::keyClick(window->btnCancelanf, Qt::Key_Space);
        }
        EXPECT_EQ(state().toStdString(), Untouched) << change.change;
    }
}

TEST_F(InvoiceCancellationWindow, SearchChecksWhatWasTyped)
{
    QFocusEvent leave(QEvent::FocusOut);
    // Leaving an empty number field fills the series with "01".
    QApplication::sendEvent(window->edtCodNF, &leave);
    EXPECT_EQ(window->edtSerieNF->text(), "01");

    // With the number empty, the search is refused before any query opens.
    search("1", "", "01");
    EXPECT_EQ(dialogs.lastText(), "É necessario que todos os campos da pesquisa estejam preenchidos ...");
    EXPECT_FALSE(dmQuorin->cds("cdsConsultaNf").isActive());

    // setText skips the keystroke filter, so "10a" reaches the search, which rejects it and clears
    // both number and series.
    search("1", "10a", "01");
    EXPECT_EQ(dialogs.lastText(), "Código inválido: 10a");
    EXPECT_EQ(window->edtCodNF->text(), "");
    EXPECT_EQ(window->edtSerieNF->text(), "");
    EXPECT_FALSE(window->btnCancelanf->isEnabled());

    // Invoice 101 does not exist, so the button stays off.
    search("1", "101", "01");
    EXPECT_EQ(dialogs.lastText(), "Nota Fiscal não encontrado !");
    EXPECT_FALSE(window->btnCancelanf->isEnabled());
}

// The search fields hold what their columns do: codes and numbers their digits, the
// series its two characters, whatever the clerk types over the "01" put there.
TEST_F(InvoiceCancellationWindow, SearchFieldsTakeWhatTheirColumnsHold)
{
    const struct {
        QLineEdit *field;
        const char *typed;
        const char *held;
    } cases[] = {
        {window->dbedtCodEmp, "1a-", "1"},
        {window->edtCodNF, "10a0", "100"},
        {window->edtCodNF, "12345678901", "123456789"},
        {window->edtSerieNF, "01", "01"},
        {window->edtSerieNF, "oc", "01"},
    };
    // Company keeps only digits ("1a-" gives "1"), the number keeps at most nine digits, and the
    // series already filled with "01" takes no further characters.
    for (const auto &c : cases) {
        c.field->clear();
        if (c.field == window->edtSerieNF) { // as the number field leaves it
            QFocusEvent leave(QEvent::FocusOut);
            QApplication::sendEvent(window->edtCodNF, &leave);
        }
        // Clicking near the right edge puts the cursor after any text already there, so keystrokes
        // append.
        QTest::mouseClick(c.field, Qt::LeftButton, {}, QPoint(c.field->width() - 4, c.field->height() / 2));
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.held) << c.field->objectName().toStdString() << " " << c.typed;
    }
    // With "01" selected, "oc" replaces it and is held in upper case.
    window->edtSerieNF->selectAll();
    QTest::keyClicks(window->edtSerieNF, "oc");
    EXPECT_EQ(window->edtSerieNF->text(), "OC");
}

TEST_F(InvoiceCancellationWindow, AnInvoiceWithoutItsOrderShowsButCannotBeCancelled)
{
    // Company 1's order 500 is removed, so its invoices no longer have their order.
    execute("DELETE FROM PEDIDO_CAB WHERE COD_EMP = 1");
    search("1", "100", "OC");
    // The OC invoice is still found, but the button stays off.
    EXPECT_TRUE(dmQuorin->cds("cdsConsultaNf").recordCount() == 1);
    EXPECT_FALSE(window->btnCancelanf->isEnabled());
}

// Invoice 1249 of the demo: its order 1676 holds product 1118 and product 1125 in its
// box of 24; here the order and the invoice also take product 1125 in units.
class DemoInvoiceCancellation : public CancellationWindowFixture
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which builds the database from the demo template.
        templateKind = quorin::test::Template::Demo;
        CancellationWindowFixture::SetUp();
        // The units packaging (code 2, product-packaging "11252") is added with 12 units to both
        // the order and the invoice, beside the demo's box line "11251".
        execute("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_EMBALAGEM, COD_PROD_EMB, "
                "DES_EMBALAGEM, QTD_VENDA) VALUES (1, 1676, 1125, 2, '11252', 'UN', 12)");
        execute("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                "COD_EMBALAGEM, DES_EMBALAGEM, COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC, STA_DEV_CANCEL) "
                "VALUES (1, 1249, '01', '11252', 1125, 2, 'UN', 1676, 12, 1.5, 0, 'N')");
    }

    // The invoice's, its order's and its items' flags, then the two products' stock.
    static QString state()
    {
        // Header flag and order flag run together, then item flags by packaging code, then stock.
        // Before any cancellation the first part reads "NN 11181N 11251N 11252N".
        return scalar("SELECT TRIM(STA_DEV_CANCEL) FROM NOTA_CAB WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 1249 "
                      "AND COD_SERIE = '01'")
            + scalar("SELECT TRIM(STA_CANCELADO) FROM PEDIDO_CAB WHERE COD_EMP = 1 AND COD_PEDIDO = 1676") + " "
            + scalar("SELECT LIST(COD_PROD_EMB || STA_DEV_CANCEL, ' ') FROM (SELECT * FROM NOTA_ITENS "
                     "WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 1249 ORDER BY COD_PROD_EMB)")
            + " | " + scalar("SELECT LIST(COD_PRODUTO || '=' || QTD_EST, ' ') FROM (SELECT * FROM PRODUTO "
                             "WHERE COD_EMP = 1 AND COD_PRODUTO IN (1118, 1125) ORDER BY COD_PRODUTO)");
    }

    // Returns "product=stock" for 1118 and 1125 with the given amounts added to their current
    // stock, so it must be called before cancelling.
    static QString stockAfter(int returned1118, int returned1125)
    {
        return scalar(QString("SELECT LIST(COD_PRODUTO || '=' || (QTD_EST + IIF(COD_PRODUTO = 1118, %1, %2)), ' ') "
                              "FROM (SELECT * FROM PRODUTO WHERE COD_EMP = 1 AND COD_PRODUTO IN (1118, 1125) "
                              "ORDER BY COD_PRODUTO)").arg(returned1118).arg(returned1125));
    }
};

// One row per product and packaging, each flagged once and each returning its order
// item's quantity to stock once; an item flagged behind the window is still refused.
TEST_F(DemoInvoiceCancellation, AProductInTwoPackagingsIsCancelledOncePerPackaging)
{
    // The units line of the invoice, flagged as another user would flag it.
    const auto flagUnits = [](const char *flag) {
        execute(QString("UPDATE NOTA_ITENS SET STA_DEV_CANCEL = '%1' WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 1249 "
                        "AND COD_PROD_EMB = '11252'").arg(flag));
    };
    // The 12 is the units order item added in SetUp, returned on top of the amount for 1125's box
    // line.
    const QString returned = stockAfter(288, 192 + 12);
    ASSERT_EQ(state().section(" | ", 0, 0).toStdString(), "NN 11181N 11251N 11252N");

    search("1", "1249", "01");
    ASSERT_TRUE(window->btnCancelanf->isEnabled()) << dialogs.texts().join('\n').toStdString();
    // Three rows: 1118, and 1125 once per packaging.
    EXPECT_EQ(dmQuorin->cds("cdsConsultaNfItens").recordCount(), 3);
    // Flagged after the search, so the cancellation meets a changed item and must be refused with
    // the state unchanged.
    flagUnits("S");
    const QString changed = state();
    cancel(quorin::Answer::Yes);
    EXPECT_TRUE(dialogs.lastText().contains("O item 11252 da nota fiscal foi alterado por outro usuário."))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(state(), changed);

    // Back to N and searched again, the cancellation succeeds: every flag becomes S and each
    // product gets its order items' quantities back once.
    flagUnits("N");
    search("1", "1249", "01");
    cancel(quorin::Answer::Yes);
    EXPECT_EQ(dialogs.lastText(), "Nota Fiscal / Título cancelada(o) com sucesso.");
    EXPECT_EQ(state().toStdString(), ("SS 11181S 11251S 11252S | " + returned).toStdString());
}
