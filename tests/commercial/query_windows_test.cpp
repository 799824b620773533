/*
 * Opens the commercial query windows, by class name or from their menu entries, and checks what
 * their searches list and the messages they raise. It also checks the detail datasets that follow
 * the current row and the workbooks that the exports write. The QueryWindows fixture seeds company
 * 1 with products, stock movements, daily stock and orders dated around 15 March 2026.
 * QueryWindowsOnDemo instead loads the demo template and registers the data module and query
 * windows with the menu dispatcher. Results are read by column name from each window's chain
 * dataset, and modal dialogs are answered and their texts collected through the fixture's dialogs
 * helper.
 */
#include "windows_fixture.h"

#include "commercial/queries/QueryWindows.h"
#include "commercial/queries/unt_consulta_movi_estoque.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "shell/exportacao/SpreadsheetRules.h"
#include "shell/exportacao/U_ExportacaoBasico.h"
#include "shell/menu/MenuDispatch.h"
#include "tests/support/GridClicks.h"
#include "tests/support/GridFit.h"
#include "tests/support/XlsxReader.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace quorin;
using commercial::QueryWindow;

namespace {

// Reads every record by position through valueAt, so the chain's current row does not move. Each
// value is rendered with the program's text conversion, which is why a decimal such as 80.25 is
// expected as 80,25 further down.
QStringList columnValues(data::DataSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.recordCount(); ++r)
        values << data::convert::toText(rows.valueAt(r, rows.fieldByName(field)->index()));
    return values;
}

// The factory returns a base pointer that is cast to QueryWindow. The unique_ptr then owns the
// window, so it is destroyed when the test's variable goes out of scope.
std::unique_ptr<QueryWindow> openWindow(const QString &className)
{
    std::unique_ptr<QueryWindow> window(static_cast<QueryWindow *>(commercial::createQueryWindow(className)));
    window->show();
    return window;
}

} // namespace

// Products whose codes share first digits, their movements of each kind around the
// start day, and open orders with delivery days before, after and without one.
class QueryWindows : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        execute("INSERT INTO USUARIO (COD_EMP, COD_USUARIO, NOM_USUARIO) VALUES (1, 5, 'MARIA')");
        // Codes 1, 10, 15 and 100 start with 1 while 2 and 21 do not, so a product code of 1 is
        // matched as a prefix and not as a number.
        for (int code : {1, 2, 10, 15, 100, 21})
            execute(QString("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO) VALUES (1, %1, 'PRODUTO %1')").arg(code));
        const struct {
            int id, product;
            const char *day, *kind;
        } moves[] = {{1, 1, "2026-03-01", "S"}, {2, 10, "2026-03-15", "N"}, {3, 15, "2026-03-02", "X"},
                     {4, 100, "2026-03-03", "S"}, {5, 2, "2026-03-03", "S"}, {6, 21, "2026-03-03", "N"},
                     {7, 1, "2026-02-28", "N"}};
        // Movement 7 falls on 28 February, the day before the searches start, and kind X is none
        // of the kinds the window names, so it shows as ERRO.
        for (const auto &m : moves)
            execute(QString("INSERT INTO MOVIMENTO_ESTOQUE (COD_EMP, COD_MOVIMENTO, COD_PRODUTO, DAT_MOVIMENTO, HORA_MOVI,"
                            " QTD_MOVIMENTO, TIP_ENTRADA, COD_USUARIO) VALUES (1, %1, %2, '%3', '10:00', 1, '%4', 5)")
                        .arg(m.id).arg(m.product).arg(m.day, m.kind));
        // Product 1 has daily stock on the start day and on the day before; only the start day's
        // 40 may show under its movement.
        execute("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE) VALUES ('2026-03-01', 1, 40)");
        execute("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE) VALUES ('2026-02-28', 1, 41)");

        execute("INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF) VALUES (1, 'CURITIBA', 'PR')");
        execute("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE) VALUES (1, 101, 'HOSPITAL A', 1)");
        const struct {
            int order;
            const char *delivery, *invoiced, *cancelled;
        } orders[] = {{1, "'2026-03-10'", "N", "N"}, {2, "NULL", "N", "N"}, {3, "'2026-03-18'", "N", "N"},
                      {4, "'2026-03-10'", "S", "N"}, {5, "'2026-03-10'", "N", "S"}};
        // Each order number doubles as its registration day, 1 to 5 March. Orders 1 to 3 are open,
        // with delivery on 10 March, none, and 18 March. Order 4 is invoiced and order 5
        // cancelled, so neither may be listed.
        for (const auto &o : orders)
            execute(QString("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CLIENTE, DAT_CADASTRO, DATA_ENTREGA,"
                            " SIT_FATURADO, STA_CANCELADO) VALUES (1, %1, 101, '2026-03-0%1', %2, '%3', '%4')")
                        .arg(o.order).arg(o.delivery, o.invoiced, o.cancelled));
    }
};

TEST_F(QueryWindows, StockMovementMatchesCodePrefixesAndNamesTheMovementKind)
{
    auto window = openWindow("Tfrm_consulta_movi_estoque");
    auto *movements = static_cast<Tfrm_consulta_movi_estoque *>(window.get());
    EXPECT_EQ(window->windowTitle(), "Consulta Movimento de Estoque");
    // The start day opens on 15 March 2026, the same day the days-late figures of the orders test
    // count from.
    EXPECT_EQ(window->findChild<QDateEdit *>("dtInicial")->date(), QDate(2026, 3, 15));

    // No company: the message, and nothing is asked of the database.
    window->searchButton()->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"É necessario selecionar a empresa ..."});
    EXPECT_FALSE(window->chain()->isActive());
    movements->DBGrid1CellClick(); // nothing listed: nothing happens
    EXPECT_FALSE(dmQuorin->cds("cdsEstDiario").isActive());

    window->codeEdit(commercial::QueryCode::Company)->setText("1");
    window->codeEdit(commercial::QueryCode::Product)->setText("1");
    window->findChild<QDateEdit *>("dtInicial")->setDate(QDate(2026, 3, 1));
    dialogs.clear();
    window->searchButton()->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Rows come in the order of their movement days: product 1 on 1 March, 15 on the 2nd, 100 on
    // the 3rd and 10 on the 15th. The 28 February movement of product 1 lies before the start, and
    // products 2 and 21 fail the prefix.
    EXPECT_EQ(columnValues(*window->chain(), "COD_PRODUTO"), (QStringList{"1", "15", "100", "10"}));
    // S reads as Entrada, N as Saída and the unknown X as ERRO.
    EXPECT_EQ(columnValues(*window->chain(), "TIP_MOVIMENTO"), (QStringList{"Entrada", "ERRO", "Entrada", "Saída"}));

    window->chain()->first();
    movements->DBGrid1CellClick();
    // Only the 1 March stock of 40 shows; the 41 of 28 February is before the searched start day.
    EXPECT_EQ(columnValues(dmQuorin->cds("cdsEstDiario"), "QTD_ESTOQUE"), QStringList{"40"});
    EXPECT_EQ(movements->DBGrdEstDiario->model()->rowCount(), 1) << "the daily stock grid shows it";
    EXPECT_TRUE(dmQuorin->cds("cdsconsnfitens").isActive());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    window->codeEdit(commercial::QueryCode::Product)->setText("3");
    window->searchButton()->click();
    // No product code starts with 3, so the search reports that nothing was found.
    EXPECT_EQ(dialogs.texts(), QStringList{"Movimento não encontrado !"});

    window->reject();
    EXPECT_FALSE(window->chain()->isActive());
    EXPECT_FALSE(dmQuorin->cds("cdsEstDiario").isActive()) << "the window closes its four chains";
}

// The daily stock under the movements is the current movement's product's, from the
// day the movements were searched from, however the current movement moved; a click on
// a movement whose product has no daily stock says so.
TEST_F(QueryWindows, StockMovementDetailsFollowTheCurrentMovement)
{
    // Product 15 gets stock on both 1 and 2 March, so the day the search started from decides
    // whether one or two rows show.
    execute("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE) VALUES ('2026-03-02', 15, 7)");
    execute("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE) VALUES ('2026-03-01', 15, 8)");
    auto window = openWindow("Tfrm_consulta_movi_estoque");
    auto *movements = static_cast<Tfrm_consulta_movi_estoque *>(window.get());
    auto *start = window->findChild<QDateEdit *>("dtInicial");
    const auto search = [&](const char *product, QDate from) {
        window->codeEdit(commercial::QueryCode::Company)->setText("1");
        window->codeEdit(commercial::QueryCode::Product)->setText(product);
        start->setDate(from);
        window->searchButton()->click();
    };
    const auto cellCentre = [&](int row) {
        return window->grid()->visualRect(window->grid()->model()->index(row, 1)).center();
    };
    // The steps run in order on one window, each from the state the previous one left. Down from
    // product 1 reaches 15, whose stock from 1 March reads 8 then 7. Row 2 is product 100, which
    // has no daily stock: the row indicator only moves there, while a click on its cells also says
    // so. Searching 15 from 2 March drops the 8 of 1 March. Changing the start day after a search
    // leaves nothing listed and raises no message.
    const struct {
        const char *move;
        std::function<void()> act;
        QString product; // of the current movement; empty: none listed
        QStringList dailyStock;
        QStringList messages;
    } moves[] = {
        {"a search", [&] { search("1", QDate(2026, 3, 1)); }, "1", {"40"}, {}},
        {"Down", [&] { QTest::keyClick(window->grid(), Qt::Key_Down); }, "15", {"8", "7"}, {}},
        {"a click on the row indicator", [&] { test::clickRowIndicator(window->grid(), 2); }, "100", {}, {}},
        {"a click on that movement", [&] { QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, cellCentre(2)); },
         "100", {}, {"Movimento não encontrado !"}},
        {"a search from a later day", [&] { search("15", QDate(2026, 3, 2)); }, "15", {"7"}, {}},
        {"a search that finds nothing", [&] { search("3", QDate(2026, 3, 2)); }, "", {}, {"Movimento não encontrado !"}},
        {"a search again", [&] { search("15", QDate(2026, 3, 1)); }, "15", {"8", "7"}, {}},
        {"the start day changed after it", [&] { start->setDate(QDate(2026, 3, 2)); }, "", {}, {}},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.move);
        dialogs.clear();
        m.act();
        // listed means the chain holds a current movement. In that case both detail datasets must
        // be open; otherwise both must be closed.
        const bool listed = window->chain()->isActive() && !window->chain()->isEmpty();
        EXPECT_EQ(listed ? window->chain()->fieldByName("COD_PRODUTO")->asString() : QString(), m.product);
        QStringList shown;
        for (int r = 0; r < movements->DBGrdEstDiario->model()->rowCount(); ++r) {
            // Column 0 of the daily stock grid holds the product and column 2 the quantity; every
            // row must belong to the current movement's product.
            EXPECT_EQ(movements->DBGrdEstDiario->model()->index(r, 0).data().toString(), m.product);
            shown << movements->DBGrdEstDiario->model()->index(r, 2).data().toString();
        }
        EXPECT_EQ(shown, m.dailyStock);
        for (const char *detail : {"cdsconsnfent", "cdsconsnfitens"})
            EXPECT_EQ(dmQuorin->cds(detail).isActive(), listed) << detail;
        EXPECT_EQ(dialogs.texts(), m.messages);
    }
}

TEST_F(QueryWindows, OpenOrdersCountDaysLateFromTheWorkstationsDay)
{
    auto window = openWindow("Tfrm_consulta_ped");
    window->searchButton()->click();
    // Without a company the search is refused and the export stays off.
    EXPECT_EQ(dialogs.texts(), QStringList{"É necessario que todos os campos da pesquisa estejam preenchidos ..."});
    EXPECT_FALSE(window->exportButton()->isEnabled());

    window->codeEdit(commercial::QueryCode::Company)->setText("1");
    window->searchButton()->click();
    // Order 4 is invoiced and order 5 cancelled, so only the three open orders are listed.
    EXPECT_EQ(columnValues(*window->chain(), "COD_PEDIDO"), (QStringList{"1", "2", "3"}));
    // Days late count from 15 March: a delivery on 10 March gives 5, a missing delivery gives 0,
    // and 18 March gives -3.
    EXPECT_EQ(columnValues(*window->chain(), "DIAS"), (QStringList{"5", "0", "-3"}));
    EXPECT_TRUE(window->exportButton()->isEnabled());
    EXPECT_FALSE(window->grid()->column(9).isVisible());
    window->reject();
    EXPECT_TRUE(window->chain()->isActive()) << "the last result stays for the next opening";
}

// The query window closes after a saved export only: cancelling the chooser or the
// save dialog leaves it open with its rows.
TEST_F(QueryWindows, ACancelledExportKeepsTheQueryWindowOpen)
{
    setProgramFolder(env.programFolder());
    struct Restore {
        // Restore puts the program folder back when the test leaves, including when the
        // ASSERT_TRUE below returns early.
        ~Restore() { setProgramFolder(QString()); }
    } restore;
    auto window = openWindow("Tfrm_consulta_ped");
    window->codeEdit(commercial::QueryCode::Company)->setText("1");
    window->searchButton()->click();
    ASSERT_TRUE(window->exportButton()->isEnabled());
    // BitBtn2 ends the chooser, while BitBtn1 goes on to the save dialog. A file name is queued
    // for that dialog only in the saved case, which comes last because it closes the window.
    const struct {
        const char *what;
        const char *button; // of the chooser
        QString file;       // typed in the save dialog, empty: cancelled
        bool closes;
    } cases[] = {
        {"chooser cancelled", "BitBtn2", QString(), false},
        {"save dialog cancelled", "BitBtn1", QString(), false},
        {"saved", "BitBtn1", env.programFolder() + "Planilhas/Pedidos", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.onModal([&c](QDialog *chooser) {
            chooser->findChild<QPushButton *>(c.button)->click();
            return chooser->result();
        });
        if (!c.file.isEmpty())
            dialogs.fileName(c.file);
        window->exportButton()->click();
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(window->result(), c.closes ? QDialog::Accepted : QDialog::Rejected);
        // The three rows survive every case, including the export that closes the window.
        EXPECT_EQ(window->chain()->recordCount(), 3);
    }
}

TEST_F(QueryWindows, SalesPerCustomerSumOnlyTheSellersSalesOfThePeriod)
{
    execute("INSERT INTO BAIRRO (COD_BAIRRO, DES_BAIRRO) VALUES (1, 'CENTRO')");
    execute("INSERT INTO TIP_CLIENTE (COD_TIP_CLIENTE, DES_NOM) VALUES (1, 'HOSPITAL')");
    execute("INSERT INTO REDE_VENDAS (COD_EMP, COD_REDE, DES_NOME) VALUES (1, 1, 'REDE SUL')");
    execute("INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (1, 'N', 'S')");
    execute("INSERT INTO COND_PGTO (COD_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS) VALUES (2, 'S', 'S')");
    execute("UPDATE CLIENTE SET COD_SETOR = 1, COD_TIPO_CLIENTE = 1, COD_REDE = 1 WHERE COD_CLIENTE = 101");
    // An invoice without a cancel flag is not cancelled; the others each miss one part
    // of the sales criterion or lie outside the period.
    const struct {
        int number;
        const char *day, *cancelled;
        int condition, saleType, seller;
        const char *value;
    } invoices[] = {{1, "2026-03-01", "'N'", 1, 4, 7, "100.50"}, {2, "2026-03-10", "NULL", 1, 5, 7, "-20.25"},
                    {3, "2026-03-10", "'S'", 1, 4, 7, "1000"},   {4, "2026-03-10", "'N'", 2, 4, 7, "2000"},
                    {5, "2026-03-10", "'N'", 1, 3, 7, "4000"},   {6, "2026-03-16", "'N'", 1, 4, 7, "8000"},
                    {7, "2026-02-28", "'N'", 1, 4, 7, "16000"},  {8, "2026-03-10", "'N'", 1, 4, 12, "32000"}};
    // Only invoices 1 and 2 count, and 100.50 less 20.25 gives 80.25. Invoice 3 is cancelled, 4
    // uses condition 2, which is marked as a bonus, and 5 has sale type 3. Invoice 6 is dated 16
    // March and 7 falls before the 1 March start, and 8 belongs to seller 12.
    for (const auto &i : invoices)
        execute(QString("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, DAT_EMISSAO,"
                        " STA_DEV_CANCEL, COD_COND_PGTO, COD_TIP_VENDA, COD_VENDEDOR, VLR_TOT_NOTA)"
                        " VALUES (1, %1, '1', 101, '%2', %3, %4, %5, %6, %7)")
                    .arg(i.number).arg(i.day, i.cancelled).arg(i.condition).arg(i.saleType).arg(i.seller)
                    .arg(i.value));

    auto window = openWindow("Tfrm_cons_vnd_clie_vnd");
    window->codeEdit(commercial::QueryCode::Company)->setText("1");
    window->codeEdit(commercial::QueryCode::Seller)->setText("7");
    window->findChild<QDateEdit *>("dtInicial")->setDate(QDate(2026, 3, 1));
    window->searchButton()->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(columnValues(*window->chain(), "TOTNOTA"), QStringList{"80,25"});
    window->reject();
}

// Every query window, opened from its menu entry on the demo database, lists rows;
// the three that export write workbooks that read back as the grid showed them.
class QueryWindowsOnDemo : public WindowsFixture
{
protected:
    void SetUp() override
    {
        // The demo template is chosen before the base SetUp runs.
        templateKind = test::Template::Demo;
        WindowsFixture::SetUp();
        setProgramFolder(env.programFolder());
        // Registering the data module and the query windows lets MenuDispatch open a window from a
        // menu item name.
        menu::MenuDispatch::registerDataModule(dmQuorin);
        commercial::registerQueryWindows();
    }
    void TearDown() override
    {
        // The program folder is cleared before the base TearDown, undoing SetUp in reverse order.
        setProgramFolder(QString());
        WindowsFixture::TearDown();
    }

    // Runs a query on the program's connection and returns the first column of the first row. A
    // failing or empty query is reported, but the call still returns, and QSqlQuery then yields an
    // invalid value whose text is empty.
    QString scalar(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toString();
    }
};

// A code a query searched by, typed over after the search, empties the grid and turns
// the export off until the next search; a window whose rows go when it closes opens on
// none, whatever another window left in the chain it shares.
TEST_F(QueryWindowsOnDemo, ACodeTypedOverAfterTheSearchEmptiesTheResult)
{
    const QString table = scalar("SELECT FIRST 1 COD_TABELA_VENDA FROM TABELA_PRECO WHERE VLR_PRECO_AVISTA > 0");
    auto &prices = dmQuorin->cds("cdsConsPreco");
    // The shared price chain is opened here with its parameters filled by hand, so the price
    // window below starts with a chain that already holds rows.
    commercial::chainParams(prices).paramByName("COD_TAB").setAsString(table);
    commercial::chainParams(prices).paramByName("DESC_PROD").setAsString("");
    commercial::chainParams(prices).paramByName("QTD").setAsInteger(-1);
    prices.open(); // as the contact window may leave it
    ASSERT_GT(prices.recordCount(), 0);
    const struct {
        const char *className;
        commercial::QueryCode key;
        QString searched, typed;
    } cases[] = {
        {"Tfrm_cons_preco", commercial::QueryCode::SaleTable, table, "99"},
        {"Tfrm_clie_cad_vend", commercial::QueryCode::Company, "1", "2"},
        {"Tfrm_consulta_ped", commercial::QueryCode::Company, "1", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        auto window = openWindow(c.className);
        // Each window must open on no rows, even when, as for the price window, the chain it
        // shares is already open with rows.
        EXPECT_EQ(window->grid()->model()->rowCount(), 0);
        QLineEdit *code = window->codeEdit(c.key);
        code->setText(c.searched);
        window->searchButton()->click();
        ASSERT_GT(window->grid()->model()->rowCount(), 0);
        // Selecting all first makes the typed keys replace the searched code, and that change
        // alone must empty the grid.
        code->selectAll();
        QTest::keyClicks(code, c.typed);
        EXPECT_EQ(window->grid()->model()->rowCount(), 0);
        if (window->exportButton())
            EXPECT_FALSE(window->exportButton()->isEnabled());
    }
}

TEST_F(QueryWindowsOnDemo, EveryWindowListsRowsAndThreeExport)
{
    // A seller with at least one invoice this year that meets the sales criterion, so the sales
    // window has rows to list.
    const QString seller = scalar("SELECT FIRST 1 N.COD_VENDEDOR FROM NOTA_CAB N JOIN COND_PGTO C ON C.COD_COND_PGTO = N.COD_COND_PGTO"
                                  " WHERE N.STA_DEV_CANCEL <> 'S' AND C.BONIFICACAO = 'N' AND C.INCLUI_REL_VENDAS = 'S'"
                                  " AND N.COD_TIP_VENDA IN (4, 5) AND N.DAT_EMISSAO >= '2026-01-01'");
    const QString table = scalar("SELECT FIRST 1 COD_TABELA_VENDA FROM TABELA_PRECO WHERE VLR_PRECO_AVISTA > 0");
    // The mobile window's period is the 31 days up to the last logged connection, so it finds rows
    // whatever days the demo log spans.
    const QString lastMobileDay = scalar("SELECT MAX(DATA) FROM MB_LOG_CONEXAO");
    struct Case {
        QString item;
        std::function<void(QueryWindow &)> fill;
        QString workbook; // "" when the window does not export
    };
    // Not every window has an end date, so the end is set only where a dtFinal edit exists.
    const auto period = [](QueryWindow &w, QDate from, QDate to) {
        w.findChild<QDateEdit *>("dtInicial")->setDate(from);
        if (auto *end = w.findChild<QDateEdit *>("dtFinal"))
            end->setDate(to);
    };
    // Each entry is a menu item, how to fill its window, and the workbook name its export writes.
    // The four windows that do not export have an empty workbook name.
    const Case cases[] = {
        {"ConsultaMovimentoEstoque1", [&](QueryWindow &w) {
             w.codeEdit(commercial::QueryCode::Company)->setText("1");
             period(w, QDate(2025, 1, 1), QDate());
         }, ""},
        {"ConsultaSituaodoProduto1", [](QueryWindow &) {}, ""},
        {"Consultavendadeclienteporvendedor1", [&](QueryWindow &w) {
             w.codeEdit(commercial::QueryCode::Seller)->setText(seller);
             period(w, QDate(2026, 1, 1), QDate(2026, 12, 31));
         }, "Vendas"},
        {"ConsultaclientescadastradosporvendedorExcel1",
         [](QueryWindow &w) { w.codeEdit(commercial::QueryCode::Company)->setText("1"); }, "Clientes"},
        {"ConsultaPreodeVendaEstoque1",
         [&](QueryWindow &w) { w.codeEdit(commercial::QueryCode::SaleTable)->setText(table); }, ""},
        {"ConsultaConexoMobile1", [&](QueryWindow &w) {
             const QDate last = QDate::fromString(lastMobileDay, Qt::ISODate);
             period(w, last.addDays(-31), last);
         }, ""},
        {"ConsultaPedidosaentregar1",
         [](QueryWindow &w) { w.codeEdit(commercial::QueryCode::Company)->setText("1"); }, "Pedidos"},
    };
    // Records what the grid showed for one workbook: the visible columns' titles, the row count
    // and the first row's texts. These are compared with the file once every window has run.
    struct Shown {
        QStringList captions;
        int rows = 0;
        QStringList firstRow;
    };
    QHash<QString, Shown> exported;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        ASSERT_TRUE(menu::MenuDispatch::isAvailable(c.item));
        dialogs.clear();
        int rows = -1;
        dialogs.onModal([&](QDialog *dialog) {
            auto *window = qobject_cast<QueryWindow *>(dialog);
            EXPECT_NE(window, nullptr);
            window->show();
            c.fill(*window);
            window->searchButton()->click();
            // rows stays -1 when the search leaves the chain closed, which fails the check after
            // the menu click.
            rows = window->chain()->isActive() ? window->chain()->recordCount() : -1;
            // At the default size every title and every demo value shows whole.
            EXPECT_EQ(test::cutTexts(*window->grid()), QStringList());
            if (!c.workbook.isEmpty() && rows > 0) {
                Shown &shown = exported[c.workbook];
                // Only visible columns are recorded, since those are the ones the workbook's
                // header is expected to hold.
                for (int i = 0; i < window->grid()->columnCount(); ++i) {
                    if (window->grid()->column(i).isVisible())
                        shown.captions << window->grid()->column(i).title();
                }
                shown.rows = rows;
                window->chain()->first();
                for (int i = 0; i < window->grid()->columnCount(); ++i) {
                    if (window->grid()->column(i).isVisible())
                        shown.firstRow << window->grid()->column(i).field()->asString();
                }
                window->chain()->last(); // the export starts from the first row anyway
                // The chooser is answered with BitBtn1, and the save dialog gets the path without
                // extension; the reader below opens it with .xlsx added.
                dialogs.onModal([](QDialog *chooser) {
                    static_cast<TfrmExportacaoBasico *>(chooser)->BitBtn1->click();
                    return QDialog::Accepted;
                });
                dialogs.fileName(programFolder() + "Planilhas/" + c.workbook);
                window->exportButton()->click();
                EXPECT_EQ(window->result(), QDialog::Accepted) << "the window closes after the export";
            }
            return window->result();
        });
        // The click opens the window modally, so the handler above runs inside this call.
        menu::MenuDispatch::click(c.item);
        EXPECT_GT(rows, 0) << dialogs.texts().join(" | ").toStdString();
    }

    ASSERT_EQ(exported.size(), 3);
    for (auto it = exported.cbegin(); it != exported.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        test::XlsxReader book(programFolder() + "Planilhas/" + it.key() + ".xlsx");
        ASSERT_TRUE(book.isValid());
        EXPECT_EQ(book.rowTexts(0), it->captions);
        // One header row sits above the data rows.
        EXPECT_EQ(book.rowCount(), it->rows + 1);
        for (int c = 0; c < it->captions.size(); ++c) {
            EXPECT_TRUE(book.cell(0, c).bold);
            // Each column must be at least as wide as its caption's character count.
            EXPECT_GE(book.columnWidth(c), it->captions[c].size());
        }
        // The first row's values, by kind: text as shown, numbers and days as numbers.
        for (int c = 0; c < it->captions.size(); ++c) {
            const test::XlsxCell cell = book.cell(1, c);
            if (it->firstRow[c].isEmpty())
                EXPECT_EQ(cell.kind, test::XlsxCell::Empty) << c;
            else if (cell.kind == test::XlsxCell::Text)
                EXPECT_EQ(cell.text, it->firstRow[c]) << c;
            else if (cell.format == "dd/mm/yyyy")
                EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(cell.number)).toString("dd/MM/yyyy"), it->firstRow[c]) << c;
            else
                EXPECT_DOUBLE_EQ(cell.number, data::convert::toFloat(it->firstRow[c])) << c;
        }
    }
    // Formats by column kind: the orders' day, days late and the customers' last purchase.
    test::XlsxReader orders(programFolder() + "Planilhas/Pedidos.xlsx");
    EXPECT_EQ(orders.cell(1, 1).format, "dd/mm/yyyy");
    // With this format, the -3 days late of order 3 would show as (3) in red.
    EXPECT_EQ(orders.cell(1, 3).format, "#,##0_);[Red](#,##0)");
    test::XlsxReader sales(programFolder() + "Planilhas/Vendas.xlsx");
    EXPECT_EQ(sales.cell(1, 5).kind, test::XlsxCell::Number);
    EXPECT_EQ(sales.cell(1, 5).format, "#,##0.00_);[Red](#,##0.00)");
}
