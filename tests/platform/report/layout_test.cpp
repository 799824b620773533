// Laying reports out into pages: groups, totals, page breaks, labels, wrapping.
#include "ReportTestSupport.h"

#include "platform/core/AbortError.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/ValueFormat.h"

#include <gtest/gtest.h>

using namespace quorin::report;
using namespace report_test;
using FT = quorin::data::FieldType;

namespace {

// Lays a one-report project out over the rows (columns SELLER, NAME, VALUE).
Document layOut(const QString &reportText, const std::vector<QVariantList> &rows,
                QHash<QString, QString> parameters = {})
{
    // Each call reassigns this object, which replaces the layout of the previous call. The input
    // below points into it.
    static ReportProjectDefinition project; // the layout must outlive the call
    project = readProject(reportText, "test");
    ReportInput input;
    input.layout = &project.reports.front();
    // The column types are fixed: SELLER is an integer, NAME is text and VALUE is a decimal. Every
    // row passed in must follow this order.
    input.rows = RowSet({{"SELLER", FT::Integer}, {"NAME", FT::String}, {"VALUE", FT::Decimal}});
    for (const QVariantList &row : rows)
        input.rows.append(std::vector<QVariant>(row.begin(), row.end()));
    input.parameters = parameters;
    // A fixed print time makes {date} {time} print as 05/03/2026 09:07:02 in the page-header test.
    input.printedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2));
    return composeReport(input);
}

std::vector<QVariantList> numberedRows(int count, int perSeller)
{
    std::vector<QVariantList> rows;
    // The seller is i / perSeller + 1, so with perSeller 20, rows 0–19 belong to seller 1 and rows
    // 20–39 to seller 2. Every VALUE is 1.10.
    for (int i = 0; i < count; ++i)
        rows.push_back({i / perSeller + 1, QStringLiteral("Item %1").arg(i + 1), "1.10"});
    return rows;
}

TEST(ReportLayout, GroupFootersAndTheSummaryAddExactlyWithTheirSigns)
{
    const Document doc = layOut(R"rav(
report r
  data C
  group SELLER on=SELLER
  band groupheader SELLER height=6
    text "Vendedor {SELLER}" x=0
  band detail height=5
    text "{NAME} {VALUE|#,##0.00}" x=0
  band groupfooter SELLER height=6
    text "Total do vendedor {SELLER}: {sum:VALUE|#,##0.00} ({count})" x=0
  band summary height=6
    text "Total geral: {sum:VALUE|#,##0.00} ({count}) {sum:VALUE}" x=0
end
)rav", {{1, "a", "0.10"}, {1, "b", "-0.30"}, {2, "c", "9999999999999.99"}, {2, "d", "0.01"}, {2, "e", "-0.5"}});
    // Seller 1 sums to 0.10-0.30 = -0.20. Seller 2 sums to 9999999999999.99+0.01-0.5 =
    // 9999999999999.50, and the grand total is 9999999999999.30. The unmasked sum prints with a
    // comma for decimals and no thousands separators.
    EXPECT_EQ(pageTexts(doc, 0), QStringList({
        "Vendedor 1", "a 0,10", "b -0,30", "Total do vendedor 1: -0,20 (2)",
        "Vendedor 2", "c 9.999.999.999.999,99", "d 0,01", "e -0,50", "Total do vendedor 2: 9.999.999.999.999,50 (3)",
        "Total geral: 9.999.999.999.999,30 (5) 9999999999999,30"}));
}

TEST(ReportLayout, PagesBreakWithHeadersFootersAndTheirCounts)
{
    const Document doc = layOut(R"rav(
report r
  page size=A4 margins=10,10,10,10
  data C
  band pageheader height=8
    text "Relatório de itens - {date} {time}" x=0
  band title height=10
    text "Título só na primeira página" x=0
  band columnheader height=6
    text "Nome" x=0
  band detail height=5
    text "{NAME}" x=0
  band pagefooter height=6
    text "Página {page} de {pages}" x=0 w=190 align=right
    text "Soma da página: {sum:VALUE|#,##0.00}" x=0 w=100
end
)rav", numberedRows(120, 1000));
    // 277 mm of page: 8 + 10 + 6 of headers and 6 of footer leave room for 49 rows on
    // the first page and 51 on the next ones.
    ASSERT_EQ(doc.pages.size(), 3u);
    // Index 0 is the page header, 1 the title, 2 the column header and 3 the first row. The page
    // sum is 49 rows × 1.10 = 53,90.
    const QStringList first = pageTexts(doc, 0);
    EXPECT_EQ(first.first(), "Relatório de itens - 05/03/2026 09:07:02");
    EXPECT_EQ(first[1], "Título só na primeira página");
    EXPECT_EQ(first[3], "Item 1");
    EXPECT_TRUE(first.contains("Item 49"));
    EXPECT_FALSE(first.contains("Item 50"));
    EXPECT_TRUE(first.contains("Página 1 de 3"));
    EXPECT_TRUE(first.contains("Soma da página: 53,90"));
    const QStringList second = pageTexts(doc, 1);
    EXPECT_FALSE(second.contains("Título só na primeira página"));
    // Later pages start with the page header, then the repeated column header; the title appears
    // only on the first page.
    EXPECT_EQ(second[1], "Nome");
    EXPECT_EQ(second[2], "Item 50");
    EXPECT_TRUE(pageTexts(doc, 2).contains("Página 3 de 3"));

    // The page count is placed by its own width: right-aligned at the right margin.
    for (const DrawOp &op : doc.pages[2].ops) {
        const auto *text = std::get_if<TextOp>(&op);
        if (text && text->text == "Página 3 de 3")
            EXPECT_NEAR(text->x + textWidth(text->font, text->text), (210 - 10) * 72 / 25.4, 0.01);
    }
}

TEST(ReportLayout, GroupsStartPagesOrStayTogetherWhenAsked)
{
    struct Case {
        const char *name;
        const char *options;
        int rows;
        int perSeller;
        std::vector<int> firstSellerOfPage; // seller whose header opens each page
    };
    // A page holds 55 rows of 5 mm; a group holds 20 rows plus its 6 mm header.
    const Case cases[] = {
        {"new page per group", "newpage", 60, 20, {1, 2, 3}},
        {"kept together", "keeptogether", 60, 20, {1, 3}},
        {"flowing", "", 60, 20, {1, 3}},
        {"header repeated", "repeat", 60, 20, {1, 3}},
    };
    // The page body is 297-20 = 277 mm, and two groups take 2×(6+100) = 212 mm, leaving 65. With
    // newpage each seller gets its own page. With keeptogether the third group (106 mm) cannot fit
    // in 65 mm, so it moves and page 2 opens with "Vendedor 3". When flowing, 6 mm of header plus
    // 11 rows of that group fit on page 1. With repeat its header is drawn again at the top of
    // page 2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Document doc = layOut(QStringLiteral(R"rav(
report r
  page size=A4 margins=10,10,10,10
  data C
  group SELLER on=SELLER %1
  band groupheader SELLER height=6
    text "Vendedor {SELLER}" x=0
  band detail height=5
    text "{NAME}" x=0
end
)rav").arg(c.options), numberedRows(c.rows, c.perSeller));
        ASSERT_EQ(doc.pages.size(), c.firstSellerOfPage.size());
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            const QString top = pageTexts(doc, p).first();
            // The flowing case breaks inside the third group, so its second page opens with a row,
            // not a header.
            if (QString(c.name) == "flowing" && p == 1)
                EXPECT_TRUE(top.startsWith("Item")) << "the third group goes on over the break";
            else
                EXPECT_EQ(top, QStringLiteral("Vendedor %1").arg(c.firstSellerOfPage[p]));
        }
    }
}

// A page holds 55 rows of 5 mm: the 55th row fits, the total after it does not.
TEST(ReportLayout, ATotalNeverStartsAPageWithoutItsLastRow)
{
    struct Case {
        const char *name;
        const char *group;
        int rows;
        QStringList secondPage;
    };
    const Case cases[] = {
        {"summary", "", 55, {"Item 55", "Total geral (55 itens)"}},
        {"group footer", "group SELLER on=SELLER", 56,
         {"Item 55", "Total do vendedor 1 (55 itens)", "Item 56", "Total do vendedor 2 (1 item)",
          "Total geral (56 itens)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The footer text starts with a newline so that, inserted at %2, it becomes a band of its
        // own after the detail's text line.
        const QString footer = QString(c.group).isEmpty() ? QString() : QStringLiteral(R"rav(
  band groupfooter SELLER height=6
    text "Total do vendedor {SELLER} ({count|item;itens})" x=0)rav");
        const Document doc = layOut(QStringLiteral(R"rav(
report r
  page size=A4 margins=10,10,10,10
  data C
  %1
  band detail height=5
    text "{NAME}" x=0%2
  band summary height=8
    text "Total geral ({count|item;itens})" x=0
end
)rav").arg(QLatin1String(c.group), footer), numberedRows(c.rows, 55));
        // 55 rows take 275 mm and leave 2 mm, which is too little for an 8 mm summary or a 6 mm
        // footer. Row 55 therefore moves with its total, and the first page ends at Item 54. In
        // the group case seller 2 has the one row 56, which prints the singular "item".
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_EQ(pageTexts(doc, 1), c.secondPage);
        EXPECT_EQ(pageTexts(doc, 0).last(), "Item 54");
    }
}

TEST(ReportLayout, LabelsFillTheColumnsOfALineBeforeTheNextLine)
{
    // Each label cell is (190 - 2×5)/3 = 60 mm wide, so columns step 65 mm and lines step 30 mm.
    // Seven labels fill lines of 3, 3 and 1.
    const Document doc = layOut(R"rav(
report r
  page size=A4 margins=10,10,10,10
  data C
  band detail height=30 columns=3 gap=5
    box x=0 y=0 w=60 h=28 radius=3
    text "{NAME}" x=2 y=2
end
)rav", numberedRows(7, 100));
    // Only the text draws are collected; the boxes are ignored, so there is one position per
    // label.
    std::vector<std::pair<double, double>> positions;
    for (const DrawOp &op : doc.pages[0].ops) {
        if (const auto *text = std::get_if<TextOp>(&op))
            positions.emplace_back(text->x, text->baseline);
    }
    ASSERT_EQ(positions.size(), 7u);
    const double mm = 72 / 25.4;
    const double cell = (190 - 2 * 5) / 3.0;
    EXPECT_NEAR(positions[1].first - positions[0].first, (cell + 5) * mm, 0.01);
    EXPECT_NEAR(positions[2].first - positions[0].first, 2 * (cell + 5) * mm, 0.01);
    EXPECT_DOUBLE_EQ(positions[2].second, positions[0].second);
    EXPECT_NEAR(positions[3].second - positions[0].second, 30 * mm, 0.01);
    EXPECT_DOUBLE_EQ(positions[3].first, positions[0].first);
    EXPECT_NEAR(positions[6].second - positions[0].second, 60 * mm, 0.01);
}

TEST(ReportLayout, WrappedTextGrowsItsBandAndLongTextIsCutToItsBox)
{
    const QString longText = "Entregar somente no período da manhã, com nota fiscal e conferência "
                             "de lote pelo almoxarifado do cliente";
    // The first field wraps inside 40 mm. The second has the same width with no wrap and is cut.
    // "seguinte" at x=100 marks a third column that neither check counts.
    const Document doc = layOut(R"rav(
report r
  data C
  band detail height=5
    text "{NAME}" x=0 w=40 wrap
    text "{NAME}" x=50 w=40
    text "seguinte" x=100
end
)rav", {{1, longText, "1"}, {1, "curto", "1"}});
    const double mm = 72 / 25.4;
    std::vector<TextOp> wrapped;
    double nextRowBaseline = 0;
    for (const DrawOp &op : doc.pages[0].ops) {
        const auto *text = std::get_if<TextOp>(&op);
        // A text left of 50 mm that is not "curto" is one wrapped line of the first row.
        if (text && text->x < 50 * mm && text->text != "curto")
            wrapped.push_back(*text);
        // The first "curto" met in drawing order is the second row's field at x=0, and its
        // baseline marks where that row starts.
        if (text && text->text == "curto" && nextRowBaseline == 0)
            nextRowBaseline = text->baseline;
        // The cut copy must fit 40 mm and be a prefix of the full text.
        if (text && text->x >= 50 * mm && text->x < 100 * mm && text->text != "curto") {
            EXPECT_LE(textWidth(text->font, text->text), 40 * mm + 0.01);
            EXPECT_TRUE(longText.startsWith(text->text));
        }
    }
    ASSERT_GT(wrapped.size(), 2u);
    QStringList words;
    for (const TextOp &line : wrapped) {
        EXPECT_LE(textWidth(line.font, line.text), 40 * mm + 0.01) << line.text.toStdString();
        words << line.text;
    }
    // Joining the lines with single spaces gives back the text, so breaks fall only at spaces and
    // no word is lost.
    EXPECT_EQ(words.join(' '), longText);
    // Lines are 9 × 1.2 = 10.8 points apart, so the next row lies one line-step per wrapped line
    // below the first line.
    EXPECT_NEAR(nextRowBaseline - wrapped.front().baseline, wrapped.size() * 9 * 1.2, 0.01)
        << "the next row starts below the last line";
}

TEST(ReportLayout, DisplayFormatsPrintLikeTheMasksRead)
{
    struct Case {
        QVariant value;
        const char *format;
        const char *printed;
    };
    // "-0.004" rounds to zero at two decimals and prints without a minus sign. "0.0#" keeps one
    // required decimal and drops the optional zero. In "dd/mm/yyyy", mm is read as the month.
    const Case cases[] = {
        {"24.000", "#,##0.###", "24"},
        {"1234.500", "#,##0.###", "1.234,5"},
        {"1234.567", "###,##0.00", "1.234,57"},
        {"0.10", "0.0#", "0,1"},
        {"-0.004", "#,##0.00", "0,00"},
        {QDate(2026, 3, 5), "dd/mm/yyyy", "05/03/2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyFormat(c.value, c.format), c.printed) << c.format;
}

// A filter's parameter prints as the value's name where the layout names it.
TEST(ReportLayout, ParametersPrintTheNamesTheLayoutGivesTheirValues)
{
    struct Case {
        const char *value; // nullptr: not set
        const char *printed;
    };
    const Case cases[] = {{"-1", "Zerado: Sim Vendedor: -1"}, {"0", "Zerado: Não Vendedor: 0"},
                          {"7", "Zerado: 7 Vendedor: 7"}, {nullptr, "Zerado:  Vendedor: todos"},
                          {"", "Zerado:  Vendedor: todos"}};
    for (const Case &c : cases) {
        QHash<QString, QString> parameters;
        if (c.value)
            parameters.insert("QTD", c.value);
        const Document doc = layOut("report r\n band title height=5\n"
                                    "  text \"Zerado: {param:QTD|-1=Sim;0=Não} Vendedor: {param:qtd|=todos}\" x=0\nend\n",
                                    {}, parameters);
        EXPECT_EQ(pageTexts(doc, 0), QStringList({c.printed})) << (c.value ? c.value : "not set");
    }
}

TEST(ReportLayout, AFieldThatTheConnectionLacksStopsTheReport)
{
    try {
        // NOME is not one of the SELLER, NAME and VALUE columns, so the report stops with a
        // UserError that names the report, the connection and the field. FAIL() is reached only if
        // nothing is thrown.
        layOut("report r\n data RvdsX\n band detail height=5\n text \"{NOME}\"\nend\n", {});
        FAIL();
    } catch (const quorin::UserError &e) {
        EXPECT_EQ(e.text(), "Relatório r: a conexão de dados RvdsX não tem o campo NOME");
    }
}

} // namespace
