// Reading the report project text format.
#include "ReportTestSupport.h"

#include "platform/core/AbortError.h"
#include "platform/report/ProjectReader.h"

#include <gtest/gtest.h>

using namespace quorin::report;

namespace {

// One report uses every kind of line: comments, page, font, data, group, two bands and the four
// item kinds. The test then checks the values each line produced.
TEST(ProjectReader, ReadsPagesBandsGroupsAndItems)
{
    const ReportProjectDefinition project = readProject(R"rav(
# comment line
report rptExemplo   # trailing comment
  page size=Letter orientation=landscape margins=5,6,7,8
  font family=Courier size=7 bold
  data RvdsA rvdsEmp
  group G on=A,B newpage keeptogether
  band groupheader G height=10
  band detail height=4 columns=2 gap=3
    text "a \"quoted\" {A|#,##0.00} {rvdsEmp.NOM}" x=1 y=2 w=30 align=center italic color=#FF0000 wrap
    line x1=0 y1=0 x2=10 y2=0 weight=2
    box x=0 y=0 w=10 h=4 radius=1 fill=#EEEEEE
    picture file="C:\QVT\Executavel\logo.png" x=0 y=0 w=10 h=4 stretch
end
)rav", "test");
    ASSERT_EQ(project.reports.size(), 1u);
    // The report was declared as rptExemplo but is found under upper-case letters, so find ignores
    // letter case.
    const ReportLayout *layout = project.find("RPTEXEMPLO");
    ASSERT_NE(layout, nullptr);
    // There are 72 points to the inch and 25.4 mm to the inch, so one millimetre is about 2.835
    // points.
    const double mm = 72 / 25.4;
    // Landscape Letter puts the 279.4 mm side across, which comes to about 792 points wide.
    EXPECT_NEAR(layout->pageSize.width(), 279.4 * mm, 0.01);
    // The fourth value of margins=5,6,7,8 becomes the bottom margin, 8 mm.
    EXPECT_NEAR(layout->margins.bottom(), 8 * mm, 0.01);
    EXPECT_EQ(layout->connections, QStringList({"RvdsA", "rvdsEmp"}));
    ASSERT_EQ(layout->groups.size(), 1u);
    EXPECT_EQ(layout->groups[0].fields, QStringList({"A", "B"}));
    EXPECT_TRUE(layout->groups[0].newPage && layout->groups[0].keepTogether);
    const Band *detail = layout->band(BandKind::Detail);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->columns, 2);
    // Items keep their written order: text at 0, line at 1, box at 2 and picture at 3.
    const auto &text = std::get<TextItem>(detail->items[0]);
    EXPECT_EQ(text.font.family, FontFamily::Courier);
    EXPECT_TRUE(text.font.bold && text.font.italic && text.wrap);
    EXPECT_EQ(text.align, Align::Center);
    EXPECT_EQ(text.color, qRgb(255, 0, 0));
    const auto &parts = text.text.parts();
    // The text splits into four parts: the literal prefix with its unescaped quotes, field A with
    // its mask, the single space, and NOM on rvdsEmp.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].text, "a \"quoted\" ");
    EXPECT_EQ(parts[1].mask, "#,##0.00");
    EXPECT_EQ(parts[3].connection, "rvdsEmp");
    // Backslashes inside the quoted file name that do not precede a quote stay as written.
    EXPECT_EQ(std::get<PictureItem>(detail->items[3]).file, "C:\\QVT\\Executavel\\logo.png");
    // The stretch flag turns keepAspect off.
    EXPECT_FALSE(std::get<PictureItem>(detail->items[3]).keepAspect);
}

TEST(ProjectReader, MistakesNameTheirLine)
{
    struct Case {
        const char *text;
        const char *message;
    };
    // Each faulty project comes with the message the reader gives. Lines count from 1 at the
    // report line. Faults found when a report closes, such as a detail band without data, cite the
    // end line, or the last line when "end" is missing.
    const Case cases[] = {
        {"report r\n band detail height=5\n  text \"x\" wdth=3\nend", "linha 3: unknown option wdth"},
        {"report r\n band detail height=5\n  text \"{A\"\nend", "linha 3: a '{' without its '}'"},
        {"report r\n band groupheader G height=5\nend", "linha 2: band of an undeclared group G"},
        {"report r\n band sideways height=5\nend", "linha 2: unknown band kind sideways"},
        {"report r\n data C\n band detail height=5\n  text \"{X.A}\"\nend", "linha 5: connection X is not among the report's data"},
        {"report r\n band detail height=5\n  text \"x\"\nend", "linha 4: report r has a detail band but no data connection"},
        {"report r\n page size=B7\nend", "linha 2: unknown page size B7"},
        {"report r\n text \"x\"\nend", "linha 2: \"text\" before any band"},
        {"report r\nend\nreport R\nend", "linha 3: a second report R"},
        {"report r\n band title height=5\n  text \"x\" x=abc\nend", "linha 3: x=abc is not a number"},
        {"report r\n band title height=5", "linha 2: report r has no \"end\""},
        {"report r\n band title height=5\n  text \"{param:P|-1}\"\nend", "linha 3: parameter value without '=' in {param:P|-1}"},
        {"report r\n band title height=5\n  text \"{count|linhas}\"\nend", "linha 3: a count's words are singular;plural in {count|linhas}"},
    };
    for (const Case &c : cases) {
        try {
            // The source name is passed with its quotes, and it appears verbatim after the fixed
            // message prefix.
            readProject(c.text, "\"Qvtrel.rav\"");
            // Reaching this line means the reader accepted faulty text.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const quorin::UserError &e) {
            EXPECT_EQ(e.text(), QString("Erro no projeto de relatórios \"Qvtrel.rav\", ") + c.message);
        }
    }
}

TEST(ProjectReader, TheRepositoryProjectReads)
{
    // The project kept in the source tree must parse, and each listed report must be found in it
    // by its lower-case name.
    const ReportProjectDefinition project = readProjectFile(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav");
    for (const char *name : {"rptpedidosaberto", "rptpedidosabertoprod", "rptrelprod", "rptrelcue",
                             "rptrelprodsemcomissao"})
        EXPECT_NE(project.find(name), nullptr) << name;
}

} // namespace
