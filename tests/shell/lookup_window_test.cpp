/*
 * Tests the lookup search in two layers. The first layer is the pure builders lookupCondition and
 * lookupStatement, checked for each field type. The second is the TF_ConBasico and TF_ConProdutos
 * windows, run against rows seeded through the module connection. The LookupWindow fixture inserts
 * those rows in SetUp, and its helpers drive a window as a user would: search picks a filter by
 * its shown text, types into EdtPesquisa and clicks btnBusca, while column reads one field from
 * every row of cdsConsulta. Message boxes are checked through the fixture's dialogs recorder.
 */
#include "ShellFixture.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/PanelStatusBar.h"
#include "shell/consulta/FConProdutos.h"
#include "shell/consulta/LookupCondition.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace quorin;
using data::FieldType;

// Each field type gives either a condition whose SQL names only the placeholder :FILTRO, with the
// typed text converted into the bound value, or no condition at all. Text types give an
// upper-cased LIKE pattern wrapped in %. Whole and decimal numbers give an equality with the text
// exactly as typed. Date and DateTime give a QDate read as day/month/year. An impossible date, a
// blank text and the Float, Time and Boolean types give empty SQL and a null value.
TEST(LookupCondition, ByFieldTypeWithTheValueBound)
{
    // An empty sql together with an invalid QVariant marks a text or type that yields no
    // condition.
    struct Case {
        FieldType type;
        QString typed;
        QString sql;
        QVariant value;
    };
    const Case cases[] = {
        {FieldType::String, "caixa", "(F LIKE :FILTRO)", "%CAIXA%"},
        {FieldType::FixedChar, "x' OR '1'='1", "(F LIKE :FILTRO)", "%X' OR '1'='1%"},
        {FieldType::Memo, "a", "(F LIKE :FILTRO)", "%A%"},
        {FieldType::Integer, "12", "(F = :FILTRO)", "12"},
        {FieldType::SmallInt, "3", "(F = :FILTRO)", "3"},
        {FieldType::LargeInt, "1 OR 1=1", "(F = :FILTRO)", "1 OR 1=1"}, // refused when bound
        {FieldType::Decimal, "2,5", "(F = :FILTRO)", "2,5"},
        {FieldType::Date, "01/03/2026", "(F = :FILTRO)", QDate(2026, 3, 1)},
        {FieldType::DateTime, "15/03/2026", "(F = :FILTRO)", QDate(2026, 3, 15)},
        {FieldType::Date, "31/02/2026", "", QVariant()},
        {FieldType::Float, "2", "", QVariant()},
        {FieldType::Time, "10:00", "", QVariant()},
        {FieldType::Boolean, "S", "", QVariant()},
        {FieldType::String, "   ", "", QVariant()},
    };
    for (const Case &c : cases) {
        // Names a failing case by its text and the integer value of its type, since several cases
        // share a type.
        SCOPED_TRACE(c.typed.toStdString() + " / " + std::to_string(int(c.type)));
        const consulta::LookupCondition condition = consulta::lookupCondition("F", c.type, c.typed);
        EXPECT_EQ(condition.sql, c.sql);
        EXPECT_EQ(condition.value, c.value);
        // The typed text never appears in the SQL, so it reaches the database only as the bound
        // value; a blank text is checked against a marker instead, because a blank needle would
        // prove nothing.
        EXPECT_FALSE(condition.sql.contains(c.typed.trimmed().isEmpty() ? "<none>" : c.typed));
    }
    // The base query is wrapped whole as a derived table named CONSULTA and the condition goes on
    // the outer WHERE, so a WHERE already in the base query stays untouched and the filter applies
    // to the base query's output columns.
    EXPECT_EQ(consulta::lookupStatement("SELECT A FROM T WHERE B = 1", consulta::lookupCondition("A", FieldType::Integer, "4")),
              "SELECT * FROM (\nSELECT A FROM T WHERE B = 1\n) CONSULTA WHERE (A = :FILTRO)");
    // An empty condition returns the base query unchanged, with no wrapping.
    EXPECT_EQ(consulta::lookupStatement("SELECT A FROM T", {}), "SELECT A FROM T");
}

// Products of company 1 (one with an apostrophe, one with nothing to take out) and one
// of company 2, with packagings.
class LookupWindow : public ShellFixture
{
protected:
    // Rows go in through dm_modulo's connection, so createGeneralModule must run first. Product 3
    // belongs to company 2 and has no packaging, so it never appears in the company 1 searches;
    // product 1 has two packagings, which the product window lists as two rows.
    void SetUp() override
    {
        ShellFixture::SetUp();
        createGeneralModule();
        for (const char *sql : {
                 "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (1, 'QVT')",
                 "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL) VALUES (2, 'OUTRA')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_EST, QTD_A_RETIRAR, DAT_CADASTRO, COD_PROD_FORN)"
                 " VALUES (1, 1, 'FIO NYLON', 50, 10, '2026-03-01', 'F-1')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_EST, QTD_A_RETIRAR, DAT_CADASTRO)"
                 " VALUES (1, 2, 'AGULHA C/ FIO', 5, 0, '2026-03-02')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_EST, QTD_A_RETIRAR, DAT_CADASTRO)"
                 " VALUES (1, 12, 'GAZE D''AGUA', 0, 0, '2026-03-01')",
                 "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, QTD_EST, DAT_CADASTRO)"
                 " VALUES (2, 3, 'FIO OUTRA', 5, '2026-03-01')",
                 "INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM) VALUES (1, 1, 1, 'CAIXA')",
                 "INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM) VALUES (1, 1, 2, 'UNIDADE')",
                 "INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM) VALUES (1, 2, 1, 'CAIXA 10')",
                 "INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM) VALUES (1, 12, 1, 'PACOTE')",
             }) {
            QSqlQuery q(dm_modulo->conexao());
            // An ASSERT here stops the test at the first failing insert and reports the database's
            // error text.
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
    }

    // Returns a callable rather than a connection, so the window asks dm_modulo for its connection
    // whenever it calls it.
    static data::ConnectionSource connection()
    {
        return [] { return dm_modulo->conexao(); };
    }

    // Sorting makes the comparison independent of row order; it sorts as text, so "12" comes
    // before "2".
    static QStringList column(TF_ConBasico &window, const QString &field)
    {
        QStringList values;
        auto *rows = window.cdsConsulta;
        for (int r = 0; r < rows->recordCount(); ++r)
            values << rows->valueAt(r, rows->fieldByName(field)->index()).toString();
        values.sort();
        return values;
    }

    static void search(TF_ConBasico &window, const QString &filter, const QString &typed)
    {
        window.cbbFiltro->setCurrentIndex(window.cbbFiltro->findText(filter));
        window.EdtPesquisa->setText(typed);
        window.btnBusca->click();
    }
};

// The same cases run against a base query that filters in its WHERE and one that filters only in
// its JOIN, since lookupStatement must work whether or not the base query has a WHERE.
TEST_F(LookupWindow, SearchesBindTheirValueWithOrWithoutWhereInTheBaseQuery)
{
    struct Case {
        QString filter, typed;
        QStringList codes;
    };
    // Traced on the seeded rows: "fio" matches FIO NYLON and AGULHA C/ FIO but not company 2's FIO
    // OUTRA, and a lone apostrophe matches only GAZE D'AGUA. COD_PRODUTO 1 is an equality, so 12
    // is not found, and QTD_EST 5 finds product 2 only. The impossible date 31/02 builds no
    // condition, so, like the empty text, it lists all three rows.
    const Case cases[] = {
        {"DES_PRODUTO", "fio", {"1", "2"}},
        {"DES_PRODUTO", "'", {"12"}},
        {"DES_PRODUTO", "x' OR '1'='1", {}},
        {"COD_PRODUTO", "1", {"1"}},
        {"QTD_EST", "5", {"2"}},
        {"DAT_CADASTRO", "01/03/2026", {"1", "12"}},
        {"DAT_CADASTRO", "31/02/2026", {"1", "12", "2"}},
        {"DES_PRODUTO", "", {"1", "12", "2"}},
    };
    for (const QString base : {"SELECT COD_PRODUTO, DES_PRODUTO, QTD_EST, DAT_CADASTRO FROM PRODUTO WHERE COD_EMP = 1",
                               "SELECT P.COD_PRODUTO, P.DES_PRODUTO, P.QTD_EST, P.DAT_CADASTRO FROM PRODUTO P"
                               " JOIN EMPRESA E ON E.COD_EMP = P.COD_EMP AND E.COD_EMP = 1"}) {
        TF_ConBasico window(connection());
        window.setConsultaInicial(base);
        window.show();
        // One filter for each column in the base query's select list.
        EXPECT_EQ(window.cbbFiltro->count(), 4);
        for (const Case &c : cases) {
            SCOPED_TRACE((base.left(40) + " | " + c.filter + " " + c.typed).toStdString());
            search(window, c.filter, c.typed);
            EXPECT_EQ(column(window, "COD_PRODUTO"), c.codes);
            EXPECT_EQ(window.statRegistro->panelText(0),
                      " Quantidade de registros : " + QString::number(c.codes.size()));
        }
        // A text that is no number is refused before anything runs; the rows stay.
        search(window, "DES_PRODUTO", "fio");
        // The "fio" search just before leaves rows 1 and 2, so the same rows afterwards, with
        // exactly one error box, show that the refused text replaced nothing.
        search(window, "COD_PRODUTO", "1 OR 1=1");
        EXPECT_EQ(column(window, "COD_PRODUTO"), (QStringList{"1", "2"}));
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().value(0).icon, MessageIcon::Error);
        // Clears the recorder so that each base query round checks only its own box, and the final
        // check proves that no other box appeared.
        dialogs.clear();
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The product window opens on the "Cód. Produto" filter, whose field COD_PROD_EMB holds, by the
// seeded rows, the product code followed by the packaging code. Product 1 with packagings 1 and 2
// gives 11 and 12, product 2 gives 21, and product 12 gives 121.
TEST_F(LookupWindow, ProductLookupSearchesItsComputedCodeAndSurvivesNothingToTakeOut)
{
    TF_ConProdutos window(connection());
    EXPECT_EQ(window.windowTitle(), "Consulta de produtos");
    window.show();
    // Opening runs the initial query over products whose QTD_A_RETIRAR is 0 and must raise no box;
    // the streamed text names any box that did.
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(window.cbbFiltro->currentText(), "Cód. Produto");
    EXPECT_EQ(window.EdtPesquisa->dataField(), "COD_PROD_EMB");

    search(window, "Cód. Produto", "");
    EXPECT_EQ(column(window, "COD_PROD_EMB"), (QStringList{"11", "12", "121", "21"}));
    // "12" finds both 12 and 121, so the computed code is matched as text, not by equality.
    search(window, "Cód. Produto", "12");
    EXPECT_EQ(column(window, "COD_PROD_EMB"), (QStringList{"12", "121"}));
    EXPECT_EQ(window.statRegistro->panelText(0), " Quantidade de registros : 2");

    // "Embalagem" moves behind the hidden first column, and caixa finds both boxes.
    window.cbbFiltro->setCurrentIndex(window.cbbFiltro->findText("Embalagem"));
    // Picking "Embalagem" moves DES_EMBALAGEM to grid column 1, the first shown one, and makes it
    // the field the edit searches and the label names.
    EXPECT_EQ(window.dbgrdConsulta->column(1).fieldName(), "DES_EMBALAGEM");
    EXPECT_FALSE(window.dbgrdConsulta->column(0).isVisible());
    EXPECT_EQ(window.EdtPesquisa->dataField(), "DES_EMBALAGEM");
    EXPECT_EQ(window.LblPesquisa->text(), "Buscando por Embalagem");
    window.EdtPesquisa->setText("caixa");
    window.btnBusca->click();
    // "caixa" is upper-cased into a LIKE pattern, so it finds CAIXA and CAIXA 10 but not UNIDADE
    // or PACOTE.
    EXPECT_EQ(column(window, "DES_EMBALAGEM"), (QStringList{"CAIXA", "CAIXA 10"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Enough products that the rows found by typing lie below the shown lines: the grid
// scrolls to the row it moves to, and its current cell is in a shown column (the first
// column is hidden), after a search and after a title click.
TEST_F(LookupWindow, TheGridShowsTheRowTypingFinds)
{
    QSqlQuery insert(dm_modulo->conexao());
    // An ASSERT inside this lambda leaves only the lambda, so a failing insert is reported but the
    // test carries on.
    auto addProduct = [&](int code, const QString &description) {
        insert.prepare("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO) VALUES (1, ?, ?)");
        insert.addBindValue(code);
        insert.addBindValue(description);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        insert.prepare("INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM)"
                       " VALUES (1, ?, 1, 'CAIXA')");
        insert.addBindValue(code);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    };
    addProduct(9, "ABRACADEIRA"); // the last by code (91), the first by description
    addProduct(20, "SONDA");      // the last by description
    // Adds 58 more products, codes 102 to 159, each with packaging 1; with the four seeded rows
    // and the two above, that makes the 64 rows checked below.
    for (int code = 102; code < 160; ++code)
        addProduct(code, "ITEM " + QString::number(code));
    TF_ConProdutos window(connection());
    // At 320 pixels high the grid is too short for 64 rows, so rows found by typing lie below the
    // shown lines.
    window.resize(1003, 320);
    window.show();
    data::DBGrid *grid = window.dbgrdConsulta;
    // Checks that the dataset's current record has the code and that the grid's current index is
    // that record (recNo counts from 1, rows from 0). The index must also sit in a shown column
    // and lie wholly inside the viewport.
    auto expectShown = [&](const QString &code) {
        EXPECT_EQ(window.cdsConsulta->fieldByName("COD_PROD_EMB")->asString(), code);
        const QModelIndex current = grid->currentIndex();
        ASSERT_TRUE(current.isValid());
        EXPECT_EQ(current.row(), window.cdsConsulta->recNo() - 1);
        EXPECT_FALSE(grid->isColumnHidden(current.column()));
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(current)))
            << "row " << current.row() << " at " << grid->visualRect(current).y();
    };

    search(window, "Cód. Produto", "");
    ASSERT_EQ(window.cdsConsulta->recordCount(), 64);
    // Codes sort as text, so "1021" comes before "11" and "91" comes after "1591".
    expectShown("1021"); // the first row by code
    // Typing into the search edit moves the current record to the match without a click on
    // btnBusca.
    QTest::keyClicks(window.EdtPesquisa, "9");
    expectShown("91"); // the last row by code

    QHeaderView *titles = grid->horizontalHeader();
    int description = 0;
    while (grid->column(description).fieldName() != "DES_PRODUTO")
        ++description;
    // Clicks five pixels inside that column's title at mid-height; the title click makes
    // DES_PRODUTO the search field and, by the expectations, the sort order.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(description) + 5, titles->height() / 2));
    ASSERT_EQ(window.EdtPesquisa->dataField(), "DES_PRODUTO");
    expectShown("91"); // the same product, now first by description
    window.EdtPesquisa->clear();
    // Only SONDA starts with S, and it sorts last by description.
    QTest::keyClicks(window.EdtPesquisa, "S");
    expectShown("201"); // the last row by description
}

// Without setConsultaInicial the window refuses to open. The modal handler shows the dialog, lets
// 20 ms of events run and returns the result it ended with, and showModal reports Rejected. Two
// records are expected, the second being the message box about the missing base query.
TEST_F(LookupWindow, WithoutBaseQueryTheWindowDoesNotOpen)
{
    TF_ConBasico window(connection());
    dialogs.onModal([](QDialog *w) {
        w->show();
        QTest::qWait(20);
        return w->result();
    });
    EXPECT_EQ(window.showModal(), QDialog::Rejected);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].kind, "message");
    EXPECT_EQ(dialogs.shown()[1].text, "Não existe consulta inicial.");
}
