/*
 * Checks the product catalogue window and its report on a copied database that SetUp seeds. The
 * tests cover the rows of the catalogue query, the pages composed with and without prices, and the
 * PDF written from the window's button. SetUp creates the global data module before any insert,
 * because execute runs every statement on its connection; the window comes next, and TearDown
 * deletes them in reverse order. compose reads the report project and hands the window's two
 * queries to composeCatalogue with a fixed print time, so page texts do not depend on the clock.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/report/ProjectReader.h"
#include "platform/ui/BitmapButton.h"
#include "shell/catalogue/CatalogueReport.h"
#include "shell/catalogue/Fcatalogo.h"
#include "shell/md_modulo.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using quorin::report::Document;

namespace {

// A 40 by 30 image in one colour, saved as PNG bytes; SetUp uses it for the company logo and the
// product photos.
QByteArray photo(QRgb colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Binds the values in order to the ? marks. A failed ASSERT only leaves this helper, and its
// message shows the query error and the SQL.
void execute(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(dm_modulo->conexao());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant &value : values)
        q.addBindValue(value);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

// Texts of every page, one list per page.
std::vector<QStringList> pages(const Document &document)
{
    // One list per page index, in print order, so the first element holds the texts of page 1.
    std::vector<QStringList> out;
    for (size_t p = 0; p < document.pages.size(); ++p)
        out.push_back(report_test::pageTexts(document, p));
    return out;
}

} // namespace

// Products that the catalogue lists and the near misses around them: no photo, no
// cash price in table 1, a price of 0, a situation other than 3 and 4; one product with
// two packagings priced; a group name longer than the 20 characters shown.
class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString database = env.copyDatabase();
        env.writeSettings(database);
        dm_modulo = new Tdm_modulo(env.programFolder());
        report_test::installRepositoryProject();
        // The company row carries the logo, which the page test counts once per printed page.
        execute("INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA, DES_FONE, IMGLOGO) "
                "VALUES (1, 'QVT CIRURGICA LTDA', 'QVT', '(15)3228-4400', ?)", {photo(qRgb(20, 60, 160))});
        execute("INSERT INTO GRUPO_PRODUTO VALUES (1, 1, 'FIOS DE NYLON')");
        // This group name has 27 characters; the catalogue shows its first 20, FIOS ABSORVÍVEIS
        // SIN.
        execute("INSERT INTO GRUPO_PRODUTO VALUES (1, 4, 'FIOS ABSORVÍVEIS SINTÉTICOS')");
        struct Product {
            int code, group, situation;
            const char *description;
            bool photo;
            const char *cashPrice; // table 1, packaging 1; nullptr: only in table 2
        };
        // Only 1001, 1002 and 1007 meet every condition. Each of 1003 to 1006 misses exactly one:
        // a photo, a table 1 price, a price above 0, or a situation of 3 or 4.
        const Product products[] = {
            {1001, 1, 3, "NYLON 3-0 AGULHA 2,5CM", true, "12.5"},
            {1002, 1, 4, "NYLON 4-0 AGULHA 2,0CM", true, "13"},
            {1003, 1, 3, "NYLON 5-0 SEM FOTO", false, "14"},
            {1004, 1, 3, "NYLON 6-0 SEM PRECO A VISTA", true, nullptr},
            {1005, 1, 3, "NYLON 2-0 PRECO ZERO", true, "0"},
            {1006, 1, 1, "NYLON 0 FORA DE LINHA", true, "15"},
            {1007, 4, 3, "POLIGLACTINA 910 VIOLETA 3-0 AGULHA 3/8C", true, "30"},
        };
        for (const Product &p : products) {
            execute("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_GRUPO_PRODUTO, COD_SIT_PRODUTO, "
                    "COD_BARRA, NCM, IMAGEM) VALUES (1, ?, ?, ?, ?, ?, '30061010', ?)",
                    {p.code, QString::fromUtf8(p.description), p.group, p.situation,
                     QStringLiteral("789123%1").arg(p.code),
                     p.photo ? QVariant(photo(qRgb(200, 30, 30))) : QVariant(QMetaType(QMetaType::QByteArray))});
            // Every product gets packaging 1. Its priced key is the product code followed by the
            // packaging number, so 1001 and 1 give 10011, the CODIGO the listing prints.
            execute("INSERT INTO EMBALAGEM VALUES (1, ?, 1, 'CX-24', 24, 0.8)", {p.code});
            if (p.cashPrice)
                execute("INSERT INTO TABELA_PRECO (COD_EMP, COD_TABELA_VENDA, COD_PROD_EMB, COD_PRODUTO, "
                        "VLR_PRECO_AVISTA) VALUES (1, 1, ?, ?, ?)", {QString::number(p.code) + "1", p.code,
                                                                      QString::fromLatin1(p.cashPrice)});
            // Table 2 prices every product at 99, 1004 included. 1004's absence from the listing
            // shows that only table 1 counts.
            execute("INSERT INTO TABELA_PRECO (COD_EMP, COD_TABELA_VENDA, COD_PROD_EMB, COD_PRODUTO, "
                    "VLR_PRECO_AVISTA) VALUES (1, 2, ?, ?, 99)", {QString::number(p.code) + "1", p.code});
        }
        // A second packaging of 1002, priced 0.6 in table 1, adds the row 10022 and the price
        // Preço: R$ 0,60 that the tests check.
        execute("INSERT INTO EMBALAGEM VALUES (1, 1002, 2, 'UNIDADE', 1, 0.03)");
        execute("INSERT INTO TABELA_PRECO (COD_EMP, COD_TABELA_VENDA, COD_PROD_EMB, COD_PRODUTO, VLR_PRECO_AVISTA) "
                "VALUES (1, 1, '10022', 1002, 0.6)");
        window = new Tunt_catalogo();
        window->show();
    }

    void TearDown() override
    {
        delete window;
        delete dm_modulo;
        dm_modulo = nullptr;
    }

    // Reads the project file again on each call and opens both window queries before handing them
    // over. showPrice is passed as given, whatever the check box holds.
    Document compose(bool showPrice)
    {
        const auto project = quorin::report::readProjectFile(report_test::projectPath());
        window->qrycatalogo.open();
        window->qryempresa.open();
        quorin::catalogue::CatalogueInput input;
        input.layout = project.find("rptcatalogo");
        input.products = &window->qrycatalogo;
        input.company = &window->qryempresa;
        input.showPrice = showPrice;
        input.printedAt = QDateTime(QDate(2026, 3, 15), QTime(10, 0));
        return quorin::catalogue::composeCatalogue(input);
    }

    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    Tunt_catalogo *window = nullptr;
};

TEST_F(Catalogue, ListsEachPricedPackagingWithAPhotoOfTheProductsOnSale)
{
    window->qrycatalogo.open();
    QStringList rows;
    for (window->qrycatalogo.first(); !window->qrycatalogo.eof(); window->qrycatalogo.next())
        rows << window->qrycatalogo.fieldByName("CODIGO")->asString() + " "
                + window->qrycatalogo.fieldByName("DESCRICAO")->asString() + " | "
                + window->qrycatalogo.fieldByName("DESGRUPO")->asString() + " | "
                + window->qrycatalogo.fieldByName("PRCVENDA")->asDecimal().toString();
    // In this expected list the group whose name sorts first comes first, and its name is cut to
    // 20 characters. Codes ascend within FIOS DE NYLON, and prices print with two decimals.
    EXPECT_EQ(rows, QStringList({"10071 POLIGLACTINA 910 VIOLETA 3-0 AGULHA 3/8C | FIOS ABSORVÍVEIS SIN | 30.00",
                                 "10011 NYLON 3-0 AGULHA 2,5CM | FIOS DE NYLON | 12.50",
                                 "10021 NYLON 4-0 AGULHA 2,0CM | FIOS DE NYLON | 13.00",
                                 "10022 NYLON 4-0 AGULHA 2,0CM | FIOS DE NYLON | 0.60"}));
}

TEST_F(Catalogue, PrintsAGroupAPageWithPricesOnlyWhenAsked)
{
    // While the price check box is checked, the report variable mostra_preco reads S; unchecking
    // it below turns it to N.
    EXPECT_EQ(window->frxReport1GetValue("mostra_preco"), "S");
    const std::vector<QStringList> priced = pages(compose(true));
    ASSERT_EQ(priced.size(), 2u); // each group on its own page
    const QStringList first = priced[0];
    EXPECT_TRUE(first.contains("Catálogo de Produtos"));
    EXPECT_TRUE(first.contains("Empresa: QVT CIRURGICA LTDA - QVT"));
    EXPECT_TRUE(first.contains("Telefone: (15)3228-4400"));
    EXPECT_TRUE(first.contains("Grupo: FIOS ABSORVÍVEIS SIN"));
    EXPECT_TRUE(first.contains("Página 1 / 2"));
    EXPECT_FALSE(first.join('\n').contains("NYLON"));
    const QStringList second = priced[1];
    EXPECT_TRUE(second.contains("Grupo: FIOS DE NYLON"));
    EXPECT_TRUE(second.contains("NCM: 30061010"));
    // The bar code is 789123 followed by the product code, here 1001.
    EXPECT_TRUE(second.contains("Cób. Barras: 7891231001"));
    // Prices print in Brazilian form, with a comma before the cents: 12.5 becomes 12,50.
    EXPECT_TRUE(second.contains("Preço: R$ 12,50"));
    EXPECT_TRUE(second.contains("Preço: R$ 0,60"));
    EXPECT_TRUE(second.contains("Página 2 / 2"));

    window->ckbpreco->setChecked(false);
    EXPECT_EQ(window->frxReport1GetValue("mostra_preco"), "N");
    const Document bare = compose(false);
    for (const QStringList &page : pages(bare)) {
        EXPECT_FALSE(page.join('\n').contains("Preço")) << page.join('\n').toStdString();
        EXPECT_TRUE(page.join('\n').contains("NCM: 30061010"));
    }
    // Every product keeps its rounded box and its photo.
    int boxes = 0, pictures = 0;
    for (const auto &page : bare.pages)
        for (const auto &op : page.ops) {
            if (const auto *box = std::get_if<quorin::report::BoxOp>(&op); box && box->radius > 0)
                ++boxes;
            pictures += std::holds_alternative<quorin::report::PictureOp>(op);
        }
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(pictures, 4 + 2); // and the logo on each page
}

TEST_F(Catalogue, TheButtonTellsAboutPhotosAndWritesTheCatalogueWithoutPrices)
{
    window->ckbpreco->setChecked(false);
    const QString pdf = env.root() + "/catalogo.pdf";
    // The scripted dialogs answer the RvPDF save dialog with this path, so clicking the button
    // writes the PDF there.
    report_test::chooseFile(dialogs, "RvPDF", pdf);
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    // The photo notice is the first dialog the button shows, before the PDF is written.
    EXPECT_EQ(dialogs.texts().first(), "Só será gerada informação de produtos com foto cadastrada.");
    const QString text = report_test::pdfText(pdf);
    EXPECT_TRUE(text.contains("Grupo: FIOS DE NYLON")) << text.toStdString();
    EXPECT_FALSE(text.contains("Preço"));
    // After writing the PDF, the window leaves both of its queries closed.
    EXPECT_FALSE(window->qrycatalogo.isActive());
    EXPECT_FALSE(window->qryempresa.isActive());
}
