/*
 * Drives the outgoing invoice query window Tfrm_consulta_nf and the incoming one
 * Tfrm_consulta_nf_entrada through their edits, buttons, grid keys and mouse clicks, then inspects
 * the datasets they open in dmQuorin. InvoiceQuery seeds customers, invoices, order items and
 * incoming invoices in SetUp and opens one outgoing window for each test. Its listed helper
 * flattens two columns of a dataset into "a/b" strings in record order so whole result sets
 * compare in one expectation. The tests cover party-code lookup and non-numeric input, the period
 * search, items that follow the current invoice, incoming items per supplier and digit-only codes.
 * On the demo database, a last test checks that the grid shows no cut text.
 */
#include "tests/commercial/windows_fixture.h"

#include "fiscal/consulta_nf/PartyCodeCheck.h"
#include "fiscal/consulta_nf/unt_consulta_nf.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBGrid.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "tests/support/GridFit.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>

using namespace quorin;

// Customers of company 1 and 2, invoices 500 of series 01 and OC in the period and one
// day outside each end, a cancelled one, and invoice 500 of company 2. Their order holds
// the product in three packagings, one for each invoice of company 1 that has items.
// Incoming: two suppliers' invoice 1410, each with its own item.
class InvoiceQuery : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // These rows come first because the invoice headers and items below refer to these
        // customers, seller, payment condition, sale type, products, order 77, buyer and suppliers
        // by their codes.
        for (const char *sql : {
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (1, 101, 'HOSPITAL A')",
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (1, 1010, 'HOSPITAL B')",
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (2, 201, 'OUTRA EMPRESA')",
                 "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES (2, 101, 'HOSPITAL A FILIAL')",
                 "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (2, 7, 'ANA')",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO) VALUES (1, 'A VISTA')",
                 "INSERT INTO TIP_VENDA (COD_TIP_VENDA, DES_TIP) VALUES (4, 'VENDA')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO) VALUES (1, 9, 'FIO')",
                 "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                 "VALUES (1, 77, 9, '91', 10)",
                 "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                 "VALUES (1, 77, 9, '92', 20)",
                 "INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_VENDA) "
                 "VALUES (1, 77, 9, '93', 30)",
                 "INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO,"
                 " COD_PEDIDO, DES_EMBALAGEM, VLR_PRC_TABELA) VALUES (1, 501, '01', '93', 9, 77, 'CX', 1)",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO) VALUES (1, 10, 'AGULHA')",
                 "INSERT INTO COMPRADOR (COD_EMP, COD_COMPRADOR, DES_NOM) VALUES (1, 1, 'JOAO')",
                 "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 1, 'FIOS SA')",
                 "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 2, 'AGULHAS SA')",
             })
            execute(sql);
        // Company 1's 500/01 and 500/OC fall on the first and last day of March. 499 and 501 fall
        // one day before and after it. Company 2's 500 and customer 1010's 502 lie inside March,
        // so a search for company 1, customer 101 and March should list only the two 500s.
        const struct {
            int company, number;
            const char *series, *day, *cancelled;
            int customer;
        } invoices[] = {{1, 500, "01", "2026-03-01", "N", 101}, {1, 500, "OC", "2026-03-31", "S", 101},
                        {1, 499, "01", "2026-02-28", "N", 101}, {1, 501, "01", "2026-04-01", "N", 101},
                        {2, 500, "01", "2026-03-10", "N", 101}, {1, 502, "01", "2026-03-10", "N", 1010}};
        // QString::arg fills the lowest remaining placeholder first. Company and number take %1
        // and %2, the three-string call takes %3, %4 and %5 in order, and the last call puts the
        // customer in %6, though %6 comes before %4 in the text.
        for (const auto &i : invoices)
            execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR,"
                            " COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA)"
                            " VALUES (%1, %2, '%3', %6, 7, 1, 4, '%4', '%5', 100)")
                        .arg(i.company).arg(i.number).arg(i.series, i.day, i.cancelled).arg(i.customer));
        // These are the items of invoice 500. For "OC", %2 becomes "2" and the packaging becomes
        // '92', while "01" gets '91'. With 501's item on '93', each company-1 invoice with items
        // shows a different packaging of order 77.
        for (const char *series : {"01", "OC"})
            execute(QString("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO,"
                            " COD_PEDIDO, DES_EMBALAGEM, VLR_PRC_TABELA) VALUES (1, 500, '%1', '9%2', 9, 77, 'CX', 1)")
                        .arg(series, series == QString("01") ? "1" : "2"));
        // Both suppliers get invoice 1410 of series 01 with equal dates and one item each:
        // supplier 1 has product 9 in packaging 91, and supplier 2 has product 10 in packaging
        // 101. Only the supplier tells the two invoices apart.
        for (const auto &[supplier, product, packaging] :
             {std::tuple{1, 9, "91"}, std::tuple{2, 10, "101"}}) {
            execute(QString("INSERT INTO NOTA_CAB_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR,"
                            " COD_COMPRADOR, DAT_EMISSAO, DAT_ENTRADA) VALUES (1, 1410, '01', %1, 1,"
                            " '2026-03-04', '2026-03-05')").arg(supplier));
            execute(QString("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR,"
                            " COD_PRODUTO, COD_PROD_EMB, QTD_COMPRA) VALUES (1, 1410, '01', %1, %2, '%3', 5)")
                        .arg(supplier).arg(product).arg(packaging));
        }
        // The window is built once the data exists, and it is shown so that the focus, key and
        // mouse events in the tests reach its widgets.
        window = std::make_unique<Tfrm_consulta_nf>();
        window->show();
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown runs, so it never outlives what the
        // fixture tears down.
        window.reset();
        WindowsFixture::TearDown();
    }

    // Returns one "a/b" string per record, in record order. For example, COD_NOTA_FISCAL and
    // COD_SERIE after the March search give "500/01" and "500/OC".
    QStringList listed(data::DataSet &rows, const QString &a, const QString &b)
    {
        QStringList values;
        for (int r = 0; r < rows.recordCount(); ++r)
            values << rows.valueAt(r, rows.fieldByName(a)->index()).toString() + "/"
                          + rows.valueAt(r, rows.fieldByName(b)->index()).toString();
        return values;
    }

    std::unique_ptr<Tfrm_consulta_nf> window;
};

TEST_F(InvoiceQuery, PartyCodeIsBoundAndCheckedInCompanyOne)
{
    struct Case {
        QString code;
        QString name;
        QStringList messages;
    };
    // Before each code is tried in company 1, the name field is set to "old", so an expected empty
    // name proves the field was cleared. Surrounding spaces are trimmed, company 2's customer 201
    // is not found, and text with SQL in it fails integer conversion.
    const Case cases[] = {
        {"", "", {}},
        {"101", "HOSPITAL A", {}},
        {" 1010 ", "HOSPITAL B", {}},
        {"201", "", {"Cliente não encontrado."}}, // company 2's customer
        {"999", "", {"Cliente não encontrado."}},
        {"101 OR 1=1", "", {"'101 OR 1=1' is not a valid integer value"}},
        {"0; DELETE FROM CLIENTE", "", {"'0; DELETE FROM CLIENTE' is not a valid integer value"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        dialogs.clear();
        window->edtPartyName->setText("old");
        window->edtParty->setText(c.code);
        // The exit handler runs under runGuarded. For the two non-numeric codes, the expected
        // message is the conversion error, checked below for the error icon.
        runGuarded([&] { window->partyCodeExit(); });
        EXPECT_EQ(window->edtPartyName->text(), c.name);
        QStringList texts;
        for (const auto &shown : dialogs.shown())
            texts << shown.text;
        if (c.messages.value(0).contains("valid"))
            EXPECT_EQ(dialogs.shown().value(0).icon, MessageIcon::Error);
        EXPECT_EQ(texts.size(), c.messages.size());
    }
    // All four seeded customers are still present after the cases, so the text following a number
    // deleted nothing.
    QSqlQuery count(dm_modulo->conexao());
    ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM CLIENTE") && count.next());
    EXPECT_EQ(count.value(0).toInt(), 4);

    // The same check is bound to the supplier table. Customer code 101 matches no supplier, and a
    // quoted injection raises ConversionError.
    fiscal::PartyCodeCheck suppliers([] { return dm_modulo->conexao(); }, "FORNECEDOR", "COD_FORNECEDOR");
    EXPECT_FALSE(suppliers.nameOf("101").has_value());
    EXPECT_THROW(suppliers.nameOf("1' OR '1'='1"), data::ConversionError);
}

TEST_F(InvoiceQuery, ListsThePeriodOfOneCompanyAndShowsThePickedInvoicesItems)
{
    // With every search field empty, the search stops at the message and opens no items.
    window->searchClick();
    EXPECT_EQ(dialogs.texts(), QStringList{"É necessario que todos os campos da pesquisa estejam preenchidos ..."});
    EXPECT_FALSE(dmQuorin->cds("cdsConsItensNf").isActive());

    window->dbedtCodEmp->setText("1");
    window->edtParty->setText("101");
    window->dtInicial->setDate(QDate(2026, 3, 1));
    window->dtFinal->setDate(QDate(2026, 3, 31));
    dialogs.clear();
    // This searches company 1, customer 101 and all of March. The invoices one day outside,
    // company 2's 500 and customer 1010's 502 stay out. The cancelled OC invoice is listed, with
    // STA_DEV_CANCEL set to S.
    window->searchClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    auto &invoices = dmQuorin->cds("cdsConsNf");
    EXPECT_EQ(listed(invoices, "COD_NOTA_FISCAL", "COD_SERIE"), (QStringList{"500/01", "500/OC"}));
    EXPECT_EQ(listed(invoices, "COD_SERIE", "STA_DEV_CANCEL"), (QStringList{"01/N", "OC/S"}));

    // Moving down with the keyboard keeps the items on the invoice shown.
    window->DBGrdNf->setFocus();
    auto &items = dmQuorin->cds("cdsConsItensNf");
    // The first invoice is current after the search, so its items are open. 500/01 shows packaging
    // 91 only, though order 77 holds 91, 92 and 93.
    EXPECT_EQ(listed(items, "COD_PROD_EMB", "DES_PRODUTO"), QStringList{"91/FIO"});
    QTest::keyClick(window->DBGrdNf, Qt::Key_Down);
    // recNo counts from 1, so the second row, 500/OC, is now current, and its packaging 92
    // replaces 91.
    EXPECT_EQ(invoices.recNo(), 2);
    EXPECT_EQ(listed(items, "COD_PROD_EMB", "DES_PRODUTO"), QStringList{"92/FIO"});
    EXPECT_EQ(window->CodNotaSelecionada, 500);
    EXPECT_EQ(window->SerieNotaSelecionada, "OC");
    // The invoice report dataset reads the invoice picked from the open window.
    auto &reportData = data::ReportDataRegistry::instance();
    // Opening and then restoring the report's connection runs sdsNotaFatura. That dataset takes
    // invoice 500 of series OC, picked in this window, and so lists packaging 92.
    reportData.restoreConnection(reportData.openConnection("RvDsNotaFatura"));
    EXPECT_EQ(listed(dmQuorin->sds("sdsNotaFatura"), "COD_NOTA_FISCAL", "COD_PROD_EMB"), QStringList{"500/92"});

    // A day with no invoice, and a code that is no number.
    window->dtInicial->setDate(QDate(2026, 3, 2));
    window->dtFinal->setDate(QDate(2026, 3, 2));
    window->searchClick();
    // Customer 101 has no invoice on the second of March, which gives the not-found message.
    EXPECT_EQ(dialogs.texts(), QStringList{"Nota Fiscal não encontrado !"});
    dialogs.clear();
    // A code that does not convert to a number ends the search without any dialog.
    window->edtParty->setText("1x");
    window->searchClick();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a failed search ends silently";

    // Closing the window closes both datasets it opened.
    window->reject();
    EXPECT_FALSE(invoices.isActive());
    EXPECT_FALSE(items.isActive());
}

// The items, and the number and series the invoice report reads, are those of the
// invoice current in the grid however it became current, and none while no invoice is;
// a search field changed after a search drops what it found.
TEST_F(InvoiceQuery, ItemsFollowTheCurrentInvoiceEveryWay)
{
    auto &items = dmQuorin->cds("cdsConsItensNf");
    // Fills every search field and clicks the button with the mouse, as a user would. The customer
    // is always 101.
    const auto search = [&](const QString &company, QDate from, QDate to) {
        window->dbedtCodEmp->setText(company);
        window->edtParty->setText("101");
        window->dtInicial->setDate(from);
        window->dtFinal->setDate(to);
        QTest::mouseClick(window->btnSearch, Qt::LeftButton);
    };
    const auto march = [&] { search("1", QDate(2026, 3, 1), QDate(2026, 3, 31)); };
    // Clicks the middle of the given row's section in the vertical header, which makes that row
    // current.
    const auto indicatorClick = [&](int row) {
        QHeaderView *indicator = window->DBGrdNf->verticalHeader();
        QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                          QPoint(indicator->width() / 2,
                                 indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2));
    };
    // The moves run in order on one window, so each expectation follows from the state the
    // previous move left. items is the packaging before the first slash of the listed items, or ""
    // when they are closed. picked is CodNotaSelecionada/SerieNotaSelecionada, which reads "0/"
    // when nothing is picked. The April search lists only 501, whose item is packaging 93. Typing
    // into the company code or moving a date drops the results.
    const struct {
        const char *move;
        std::function<void()> act;
        QString items; // "" when the items are not open
        QString picked;
    } moves[] = {
        {"a search", march, "91", "500/01"},
        {"Down", [&] { window->DBGrdNf->setFocus(); QTest::keyClick(window->DBGrdNf, Qt::Key_Down); }, "92", "500/OC"},
        {"a click on a cell",
         [&] {
             // Row 0, column 1 is a data cell of 500/01, so this click moves back up from the OC
             // row.
             QTest::mouseClick(window->DBGrdNf->viewport(), Qt::LeftButton, {},
                               window->DBGrdNf->visualRect(window->DBGrdNf->model()->index(0, 1)).center());
         },
         "91", "500/01"},
        {"a click on the row indicator", [&] { indicatorClick(1); }, "92", "500/OC"},
        {"a search that lists another invoice first", [&] { search("1", QDate(2026, 4, 1), QDate(2026, 4, 30)); },
         "93", "501/01"},
        {"a search that finds nothing", [&] { search("1", QDate(2026, 3, 2), QDate(2026, 3, 2)); }, "", "0/"},
        {"a search again", march, "91", "500/01"},
        {"a company typed over", [&] { QTest::keyClicks(window->dbedtCodEmp, "2"); }, "", "0/"},
        {"a search again", march, "91", "500/01"},
        {"a date moved", [&] { window->dtInicial->setDate(QDate(2026, 3, 2)); }, "", "0/"},
    };
    for (const auto &move : moves) {
        dialogs.clear();
        move.act();
        // With one item such as "91/FIO", join gives "91/FIO" and the section before the first
        // slash gives "91". Closed items compare as the empty string.
        EXPECT_EQ(items.isActive() ? listed(items, "COD_PROD_EMB", "DES_PRODUTO").join(' ').section('/', 0, 0)
                                   : QString(),
                  move.items)
            << move.move;
        // After a search that finds nothing, or after a changed field, the number reads 0 and the
        // series is empty, which gives "0/".
        EXPECT_EQ(QString::number(window->CodNotaSelecionada) + "/" + window->SerieNotaSelecionada, move.picked)
            << move.move;
    }
    // The last move changed a date, which must close the invoice list as well as its items.
    EXPECT_FALSE(dmQuorin->cds("cdsConsNf").isActive()) << "the moved date dropped the invoices";
}

// An incoming invoice is its supplier's: another supplier's invoice of the same number
// shows its own items.
TEST_F(InvoiceQuery, IncomingItemsAreThoseOfTheListedSuppliersInvoice)
{
    // A local incoming window is used. Its March period covers the issue and entry dates of both
    // 1410 invoices.
    Tfrm_consulta_nf_entrada incoming;
    incoming.show();
    incoming.dbedtCodEmp->setText("1");
    incoming.dtInicial->setDate(QDate(2026, 3, 1));
    incoming.dtFinal->setDate(QDate(2026, 3, 31));
    auto &invoices = dmQuorin->cds("cdsConsNfEntrada");
    auto &items = dmQuorin->cds("cdsConsNfItensEntrada");
    // The searches go to supplier 1, then 2, then 1 again, so the items must switch back rather
    // than keep what the previous search left. Each search must list only that supplier's 1410.
    for (const auto &[supplier, item] : {std::pair{"1", "91/FIO"}, std::pair{"2", "101/AGULHA"}, std::pair{"1", "91/FIO"}}) {
        incoming.edtParty->setText(supplier);
        QTest::mouseClick(incoming.btnSearch, Qt::LeftButton);
        EXPECT_EQ(listed(invoices, "COD_NOTA_FISCAL", "COD_FORNECEDOR"), QStringList{QString("1410/") + supplier});
        EXPECT_EQ(listed(items, "COD_PROD_EMB", "DES_PRODUTO"), QStringList{item}) << supplier;
    }
    incoming.reject();
    EXPECT_FALSE(invoices.isActive());
    EXPECT_FALSE(items.isActive());
}

// The company and customer codes take digits only, as the numbers they hold: letters
// typed there never reach the search.
TEST_F(InvoiceQuery, CodesTakeDigitsOnly)
{
    for (QLineEdit *code : {window->dbedtCodEmp, window->edtParty}) {
        code->setFocus();
        // Of "1a0-1 ", only the digits are kept, leaving "101". The letter, the minus and the
        // space are dropped.
        QTest::keyClicks(code, "1a0-1 ");
        EXPECT_EQ(code->text(), "101") << code->objectName().toStdString();
    }
}

class InvoiceQueryOnDemo : public WindowsFixture
{
protected:
    void SetUp() override
    {
        // This is set before the base SetUp runs, so the fixture is built on the demo template.
        templateKind = test::Template::Demo;
        WindowsFixture::SetUp();
    }
};

// At its default size, and again when widened, the outgoing window shows every title
// and every value of the demo's busiest customer whole.
TEST_F(InvoiceQueryOnDemo, DefaultSizeShowsTitlesAndValuesWhole)
{
    // Picks company 1's customer with the most invoices, taking FIRST 1 over the counts in
    // descending order. This gives the grid as many rows and values as the demo offers.
    QSqlQuery busiest(dm_modulo->conexao());
    ASSERT_TRUE(busiest.exec("SELECT FIRST 1 COD_CLIENTE FROM NOTA_CAB WHERE COD_EMP = 1"
                             " GROUP BY COD_CLIENTE ORDER BY COUNT(*) DESC") && busiest.next());
    Tfrm_consulta_nf window;
    window.show();
    window.dbedtCodEmp->setText("1");
    window.edtParty->setText(busiest.value(0).toString());
    // The range is wide enough to take all of that customer's invoices. More than one row must
    // come back before the fit is checked.
    window.dtInicial->setDate(QDate(2020, 1, 1));
    window.dtFinal->setDate(QDate(2030, 12, 31));
    window.searchClick();
    ASSERT_GT(dmQuorin->cds("cdsConsNf").recordCount(), 1);
    // cutTexts lists the titles and values the grid shows cut, so an empty list means every one is
    // whole.
    EXPECT_EQ(test::cutTexts(*window.DBGrdNf), QStringList());
    window.resize(window.width() + 300, window.height());
    // Pending events are processed so the widened window is laid out before the grid is checked
    // again.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::cutTexts(*window.DBGrdNf), QStringList());
}
