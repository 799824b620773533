// Lays out a 10,000-row tabular report and writes it as PDF twice: with our writer
// and with QPdfWriter drawing the same pages, and prints the ratio and peak memory.
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/output/PagePainter.h"
#include "platform/report/output/PdfWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <sys/resource.h>

using namespace quorin::report;

namespace {

// The report text readProject parses below; the names in braces in the detail band and the summary
// are columns that benchRows declares.
const char *const kLayout = R"rav(
report rptbench
  page size=A4 margins=10,10,10,12
  font family=Helvetica size=8
  data RvdsBench
  band pageheader height=14
    text "Relação de produtos em estoque" x=0 y=0 size=13 bold
    text "Emitido em {date} {time}" x=120 y=1 w=70 align=right
    line x1=0 y1=12 x2=190 y2=12 weight=0.8
  band columnheader height=6
    box x=0 y=0 w=190 h=5 fill=#DDDDDD weight=0
    text "Código" x=1 y=0.8 w=16 align=right bold
    text "Descrição" x=20 y=0.8 bold
    text "Data" x=105 y=0.8 bold
    text "Qtde" x=122 y=0.8 w=18 align=right bold
    text "Valor" x=145 y=0.8 w=43 align=right bold
  band detail height=4.5
    text "{COD_PRODUTO}" x=1 y=0.5 w=16 align=right
    text "{DES_PRODUTO}" x=20 y=0.5 w=82
    text "{DAT_CADASTRO}" x=105 y=0.5 w=16
    text "{QTD_EST|#,##0}" x=122 y=0.5 w=18 align=right
    text "{VLR_CUE|###,##0.00}" x=145 y=0.5 w=43 align=right
  band summary height=8
    line x1=120 y1=1 x2=190 y2=1
    text "Total: {sum:VLR_CUE|###,##0.00} em {count} produtos" x=90 y=2 w=98 align=right bold
  band pagefooter height=6
    line x1=0 y1=0.5 x2=190 y2=0.5 weight=0.3
    text "Página {page} de {pages}" x=140 y=1.5 w=50 align=right size=7
end
)rav";

// Builds count rows whose values repeat in cycles of 10 words, 97 suffixes and 365 days. For i =
// 3: code 4, "Atadura nº 3 – AÇÃO", quantity 111 and value "23757.03", the value handed over as
// text.
RowSet benchRows(int count)
{
    using quorin::data::FieldType;
    RowSet rows({{"COD_PRODUTO", FieldType::Integer}, {"DES_PRODUTO", FieldType::String},
                 {"DAT_CADASTRO", FieldType::Date}, {"QTD_EST", FieldType::Integer},
                 {"VLR_CUE", FieldType::Decimal}});
    const char *const words[] = {"Fio de sutura", "Gaze estéril", "Compressa", "Atadura", "Seringa",
                                 "Agulha hipodérmica", "Luva cirúrgica", "Cateter", "Máscara", "Algodão"};
    for (int i = 0; i < count; ++i) {
        // The accented words and the en dash put characters outside ASCII in every description.
        rows.append({i + 1, QStringLiteral("%1 nº %2 – AÇÃO").arg(QString::fromUtf8(words[i % 10])).arg(i % 97),
                     QDate(2026, 1, 1).addDays(i % 365), (i * 37) % 5000,
                     QStringLiteral("%1.%2").arg((i * 7919) % 100000).arg(i % 100, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

// ru_maxrss is the process's highest resident size so far, in kilobytes on Linux; it never falls,
// so each later reading covers every stage before it.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Takes values by copy so the sort leaves the caller's vector as it was; with 3 rounds it returns
// the second smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString ourPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString qtPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    constexpr int kRows = 10000;
    constexpr int kRounds = 3;

    const ReportProjectDefinition project = readProject(QString::fromUtf8(kLayout), "bench");
    ReportInput input;
    input.layout = &project.reports.front();
    input.rows = benchRows(kRows);
    input.printedAt = QDateTime::currentDateTime();
    // Read after the rows are built, so the first figure already holds them.
    const long baseKb = peakKilobytes();

    QElapsedTimer timer;
    std::vector<double> layoutMs, ourMs, qtMs;
    Document document;
    // Each round lays the report out again; document keeps the last result, which both writers
    // then draw.
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        document = composeReport(input);
        layoutMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const long afterLayoutKb = peakKilobytes();

    QByteArray ours;
    for (int round = 0; round < kRounds; ++round) {
        QBuffer buffer(&ours);
        // Truncate empties the shared byte array each round, so after the loop it holds one PDF,
        // the last one.
        buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
        timer.start();
        writePdf(document, buffer);
        ourMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const long afterOursKb = peakKilobytes();

    QByteArray theirs;
    for (int round = 0; round < kRounds; ++round) {
        QBuffer buffer(&theirs);
        buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The timing includes creating the writer and ending the painter, which finishes the file.
        timer.start();
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, the unit the page size is given in,
        // and zero margins let the pages be painted over the whole sheet.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (size_t i = 0; i < document.pages.size(); ++i) {
            // The writer starts with one page open, so a new one is added only before the second
            // and later pages.
            if (i > 0)
                writer.newPage();
            paintPage(painter, document.pages[i]);
        }
        painter.end();
        qtMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const long afterQtKb = peakKilobytes();

    auto save = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        // An empty path, the default when the argument is missing, writes nothing.
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    save(ourPath, ours);
    save(qtPath, theirs);

    std::printf("report of %d rows: %zu pages\n", kRows, document.pages.size());
    std::printf("layout:              %8.1f ms (median of %d)\n", median(layoutMs), kRounds);
    std::printf("our PDF writer:      %8.1f ms, %8lld bytes\n", median(ourMs), qlonglong(ours.size()));
    std::printf("QPdfWriter baseline: %8.1f ms, %8lld bytes\n", median(qtMs), qlonglong(theirs.size()));
    // Above 1 our writer is faster: 900 ms against 300 ms prints 3.00x.
    std::printf("ratio QPdfWriter / ours: %.2fx (goal: at least 2x)\n", median(qtMs) / median(ourMs));
    // Kilobytes divided by 1024, whole megabytes rounded down.
    std::printf("peak memory: %ld MB at start, %ld MB after layout, %ld MB after our PDF, %ld MB after QPdfWriter\n",
                baseKb / 1024, afterLayoutKb / 1024, afterOursKb / 1024, afterQtKb / 1024);
    return 0;
}
