// A report whose detail rows come from several data connections, one part after another.
#include "ReportTestSupport.h"

#include "platform/data/ReportDataRegistry.h"

#include <gtest/gtest.h>

using namespace report_test;
using quorin::data::FieldSpec;
using quorin::data::FieldType;
using quorin::data::ReportDataRegistry;

TEST(ReportDataParts, PrintsThePartsInOrderEachUnderItsCaptionWithItsOwnTotals)
{
    ReportRig rig;
    // The second part lacks a column of the first and has one of its own: those stay out.
    auto in = memoryDataSet({{"CFOP", FieldType::String}, {"VALOR", FieldType::Integer}, {"BASE", FieldType::Integer}},
                            {{"1101", 30, 3}, {"2102", 20, 2}});
    auto out = memoryDataSet({{"CFOP", FieldType::String}, {"VALOR", FieldType::Integer}, {"OUTRO", FieldType::Integer}},
                             {{"5101", -100, 9}, {"6101", 250, 9}});
    auto &registry = ReportDataRegistry::instance();
    registry.addConnection("RvdsEnt", in.get());
    registry.addConnection("RvdsSai", out.get());
    // The data line joins two connections. Entradas is the caption of the first; the second has
    // none, so its header prints the connection name RvdsSai. Grouping on DATA breaks between the
    // parts, and each footer totals only its own part: 30+20=50 and -100+250=150. BASE prints
    // empty for the second part, and OUTRO never appears.
    installProject(R"rav(report rptpartes
  data "RvdsEnt=Entradas+RvdsSai"
  group PARTE on=DATA
  band groupheader PARTE height=5
    text "[{DATA}]" x=0
  band detail height=5
    text "{CFOP} {VALOR} {BASE}." x=0
  band groupfooter PARTE height=5
    text "total {sum:VALOR} em {count}" x=0
end
)rav");
    const QString path = rig.outputPath("partes.html");
    chooseFile(rig.dialogs, "RvHTML", path);
    rig.project.RunReport("rptpartes");
    const QString text = readText(path);
    const QStringList expected = {"[Entradas]", "1101 30 3.", "2102 20 2.", "total 50 em 2",
                                  "[RvdsSai]",  "5101 -100 .", "6101 250 .", "total 150 em 2"};
    // Each expected line must be found at or after the previous match, which checks the order. A
    // missing line (-1) leaves the search position where it was.
    qsizetype at = 0;
    for (const QString &line : expected) {
        const qsizetype found = text.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString() << "\n" << text.toStdString();
        at = std::max(at, found);
    }
}
