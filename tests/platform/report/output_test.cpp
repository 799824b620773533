// The outputs: PDF (checked by qpdf, read back by pdftotext), HTML, RTF, printer,
// the preview, and pictures.
#include "ReportTestSupport.h"

#include "platform/core/AbortError.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/report/ui/OutputOptionsDialog.h"
#include "platform/report/ui/PreviewWindow.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "tests/support/SmallDisk.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorin::report;
using namespace report_test;
using FT = quorin::data::FieldType;
using quorin::data::ReportDataRegistry;

namespace {

// A report of accented rows over several pages, with a logo file and a photo field.
QString projectText(const QString &logoPath)
{
    // rptacentos is a landscape A4 report with a logo file, a photo from each row's FOTO blob and
    // a running total. rptlista is a plain one-face list, used where a printed PDF must stay
    // small.
    return QStringLiteral(R"rav(
report rptacentos
  page size=A4 orientation=landscape margins=10,10,10,10
  font family=Times size=10
  data RvdsAcentos
  band pageheader height=22
    picture file="%1" x=0 y=0 w=30 h=15
    text "Relação de ações – página {page} de {pages}" x=40 y=2 size=14 bold
    line x1=0 y1=20 x2=277 y2=20 weight=1
  band detail height=12
    box x=0 y=0 w=277 h=11 radius=2 fill=#EEEEEE
    picture field=FOTO x=1 y=1 w=9 h=9
    text "{CODIGO}" x=12 y=3 w=20 align=right family=Courier
    text "{DESCRICAO}" x=40 y=3 w=150 italic
    text "{VALOR|###,##0.00}" x=200 y=3 w=40 align=right
  band summary height=8
    text "Total {sum:VALOR|###,##0.00}" x=200 y=2 w=40 align=right bold
end

report rptlista
  page size=A4 orientation=portrait margins=10,10,10,10
  font family=Helvetica size=10
  data RvdsAcentos
  band detail height=5
    text "{CODIGO} {DESCRICAO}" x=0 y=0 w=150
end
)rav").arg(logoPath);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into memory in the named format ("JPEG" or "PNG") and returned as bytes
    // for a blob field.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage sampleImage(bool transparent)
{
    // The transparent variant uses ARGB32 with a transparent fill, while the opaque one is RGB32
    // on white, giving PNGs both with and without alpha.
    QImage image(40, 30, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::darkGreen);
    painter.drawEllipse(5, 5, 30, 20);
    return image;
}

const QList<quorin::data::FieldSpec> kFields = {
    {"CODIGO", FT::Integer}, {"DESCRICAO", FT::String}, {"VALOR", FT::Decimal, quorin::data::FieldKind::Data, 0, 2},
    {"FOTO", FT::Blob}};

// pdfinfo's description of a PDF file.
QString pdfInfo(const QString &path)
{
    QProcess info;
    info.start("pdfinfo", {path});
    // waitForFinished uses Qt's default limit of 30 seconds.
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

class ReportOutput : public ::testing::Test
{
protected:
    ReportRig rig;
    std::unique_ptr<quorin::data::DataSet> rows;
    QString logoPath;

    void SetUp() override
    {
        logoPath = rig.env.root() + "/logo.png";
        ASSERT_TRUE(sampleImage(true).save(logoPath));
        installProject(projectText(logoPath));
        // 40 rows lay out over the three landscape pages that the default tests expect.
        useRows(40);
    }

    // The report's rows: the first `count` of its accented rows with their photos.
    void useRows(int count)
    {
        // Photos cycle by i % 4: row 1 gets an opaque PNG, row 2 a transparent PNG, row 3 none
        // (empty bytes) and row 4 a JPEG.
        const QByteArray photos[] = {encoded(sampleImage(false), "JPEG"), encoded(sampleImage(false), "PNG"),
                                     encoded(sampleImage(true), "PNG"), QByteArray()};
        QList<QVariantList> data;
        for (int i = 1; i <= count; ++i) {
            // Odd rows carry accents and dashes, and even rows carry &, < and > for the escaping
            // checks. VALOR is i×1000 + 0.05, so row 40 is 40.000,05. The total over 1..40 is
            // 820000 + 40×0.05 = 820.002,00.
            const QString description = i % 2 ? QStringLiteral("AÇÃO nº %1 — São Paulo").arg(i)
                                               : QStringLiteral("Coração & maçã <%1>").arg(i);
            data.push_back({i, description, QStringLiteral("%1.05").arg(i * 1000), photos[i % 4]});
        }
        // The member rows owns the dataset the registry is given, so the dataset lives as long as
        // the fixture.
        rows = memoryDataSet(kFields, data);
        ReportDataRegistry::instance().addConnection("RvdsAcentos", rows.get());
    }
};

// Scripts the next report to the preview, and its "Imprimir" to the print dialog's
// PDF file at the path.
void printFromPreview(quorin::ScriptedDialogs &dialogs, const QString &path)
{
    // The first modal window, the options, is accepted unchanged, which sends the report to the
    // preview it preselects.
    dialogs.onModal([](QDialog *) { return int(QDialog::Accepted); });
    dialogs.onModal([&dialogs, path](QDialog *window) {
        auto *preview = qobject_cast<PreviewWindow *>(window);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        // The print dialog's answer is queued before Print is clicked, because the click opens
        // that dialog while the preview is still modal.
        dialogs.onModal([path](QDialog *setup) {
            auto *print = qobject_cast<QPrintDialog *>(setup);
            EXPECT_NE(print, nullptr);
            if (!print)
                return int(QDialog::Rejected);
            // The print dialog's printer is redirected to a PDF file so the printed pages can be
            // read back.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(path);
            return int(QDialog::Accepted);
        });
        preview->btnPrint->click();
        return int(QDialog::Accepted);
    });
}

TEST_F(ReportOutput, ThePdfIsSoundAndItsTextReadsBack)
{
    const QString path = rig.outputPath("acentos.pdf");
    chooseFile(rig.dialogs, "RvPDF", path);
    rig.project.RunReport("rptacentos");
    QString check;
    EXPECT_TRUE(pdfChecks(path, &check)) << check.toStdString();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("AÇÃO nº 1 — São Paulo")) << text.toStdString();
    EXPECT_TRUE(text.contains("Coração & maçã <40>"));
    EXPECT_TRUE(text.contains("Relação de ações – página 3 de 3"));
    EXPECT_TRUE(text.contains("Total 820.002,00"));
    EXPECT_TRUE(text.contains("40.000,05"));
}

TEST_F(ReportOutput, HtmlAndRtfHoldTheSameRows)
{
    const QString html = rig.outputPath("acentos.html");
    chooseFile(rig.dialogs, "RvHTML", html);
    rig.project.RunReport("rptacentos");
    const QString page = readText(html);
    EXPECT_TRUE(page.contains("AÇÃO nº 1 — São Paulo"));
    EXPECT_TRUE(page.contains("Coração &amp; maçã &lt;40&gt;"));
    EXPECT_TRUE(page.contains("Total 820.002,00"));
    // Three pages of layout give three page elements. The JPEG and PNG photos are embedded as data
    // URLs.
    EXPECT_EQ(page.count("class=\"page\""), 3);
    EXPECT_TRUE(page.contains("data:image/png;base64,"));
    EXPECT_TRUE(page.contains("data:image/jpeg;base64,"));

    const QString rtf = rig.outputPath("acentos.rtf");
    chooseFile(rig.dialogs, "RvRenderRTF1", rtf);
    rig.project.RunReport("rptacentos");
    const QString document = readText(rtf);
    // The RTF uses code page 1252, with accented characters as \' hex escapes. Three pages are
    // split by two \page breaks.
    EXPECT_TRUE(document.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(document.contains("A\\'c7\\'c3O n\\'ba 1 \\'97 S\\'e3o Paulo"));
    EXPECT_TRUE(document.contains("Cora\\'e7\\'e3o & ma\\'e7\\'e3 <40>"));
    EXPECT_TRUE(document.contains("Total 820.002,00"));
    EXPECT_EQ(document.count("\\page\n"), 2);
    EXPECT_TRUE(document.contains("\\jpegblip"));
    EXPECT_TRUE(document.contains("\\pngblip"));
}

TEST_F(ReportOutput, ThePreviewPagesZoomsAndPrints)
{
    const QString printed = rig.outputPath("printed.pdf");
    // Three answers are queued in the order the windows open: the options, the preview, then the
    // print dialog that the preview's Print opens.
    rig.dialogs.onModal([](QDialog *window) {
        auto *options = qobject_cast<OutputOptionsDialog *>(window);
        EXPECT_EQ(window->windowTitle(), "Opções de impressão");
        EXPECT_TRUE(options && options->rbPreview->isChecked()) << "the preview is preselected";
        return int(QDialog::Accepted);
    });
    bool previewed = false;
    rig.dialogs.onModal([&](QDialog *window) {
        previewed = true;
        auto *preview = qobject_cast<PreviewWindow *>(window);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        EXPECT_EQ(preview->windowTitle(), "Previsão do relatório");
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->zoomPercent(), 100);
        EXPECT_EQ(preview->lblPages->text(), "de 3");
        EXPECT_FALSE(preview->btnPrior->isEnabled());
        preview->btnNext->click();
        // Page indexes start at 0, so Last on three pages gives 2. One zoom-in step goes from 100
        // to 125 percent.
        EXPECT_EQ(preview->currentPage(), 1);
        preview->btnLast->click();
        EXPECT_EQ(preview->currentPage(), 2);
        EXPECT_FALSE(preview->btnNext->isEnabled());
        preview->btnZoomIn->click();
        EXPECT_EQ(preview->zoomPercent(), 125);
        preview->btnPrint->click(); // the printer dialog is scripted below
        return int(QDialog::Accepted);
    });
    rig.dialogs.onModal([&](QDialog *window) {
        auto *setup = qobject_cast<QPrintDialog *>(window);
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return int(QDialog::Rejected);
        EXPECT_EQ(setup->printer()->docName(), "ReportPrinter Report");
        setup->printer()->setOutputFormat(QPrinter::PdfFormat);
        setup->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    rig.project.RunReport("rptacentos");
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(pdfText(printed).contains("São Paulo")) << "printed from the preview";
}

// The printer and its page are set up from the options, with the standard dialogs,
// and kept for the next report; a page chosen there takes the report scaled to fit.
TEST_F(ReportOutput, TheOptionsSetUpThePrinterAndThePage)
{
    const QString printed = rig.outputPath("a5.pdf");
    QString printerDialog, pageDialog, shownPage;
    rig.dialogs.onModal([&](QDialog *window) {
        auto *options = qobject_cast<OutputOptionsDialog *>(window);
        if (!options)
            return int(QDialog::Rejected);
        // Two copies set in the options must reach the printer dialog, and the 3 set there must
        // come back into the spin box.
        options->spCopies->setValue(2);
        rig.dialogs.onModal([&](QDialog *setup) {
            auto *print = qobject_cast<QPrintDialog *>(setup);
            printerDialog = setup->windowTitle();
            EXPECT_TRUE(print && print->printer()->copyCount() == 2) << "the copies chosen go to the printer";
            if (print)
                print->printer()->setCopyCount(3);
            return int(QDialog::Accepted);
        });
        options->btnPrinterSetup->click();
        EXPECT_EQ(options->spCopies->value(), 3) << "and come back from it";
        options->spCopies->setValue(1);
        rig.dialogs.onModal([&](QDialog *setup) {
            pageDialog = setup->windowTitle();
            auto *size = setup->findChild<QComboBox *>("pageSizeCombo");
            size->setCurrentIndex(size->findText("A5"));
            setup->findChild<QRadioButton *>("landscape")->click();
            // The zero timer fires once exec's own event loop runs, so the page dialog accepts
            // through its normal path.
            QTimer::singleShot(0, setup, &QDialog::accept);
            return setup->exec(); // the dialog sets the printer up as it closes
        });
        options->btnPageSetup->click();
        shownPage = options->lblPrinter->text();
        options->rbPrinter->setChecked(true);
        rig.dialogs.onModal([&](QDialog *window) { // the print itself
            auto *setup = qobject_cast<QPrintDialog *>(window);
            if (!setup)
                return int(QDialog::Rejected);
            setup->printer()->setOutputFormat(QPrinter::PdfFormat);
            setup->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        });
        return int(QDialog::Accepted);
    });
    rig.project.RunReport("rptacentos");
    EXPECT_EQ(printerDialog, "Configurar impressora");
    EXPECT_EQ(pageDialog, "Configurar página");
    EXPECT_TRUE(shownPage.contains("Papel: A5, paisagem")) << shownPage.toStdString();
    EXPECT_TRUE(pdfText(printed).contains("São Paulo"));
    const QString info = pdfInfo(printed);
    // A5 landscape is 210×148 mm, or about 595 × 419.5 points, so the height may read 419 or 420.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595(\\.\\d+)? x 4(19|20)\\b"))) << info.toStdString();

    // The next report's options show the page kept.
    rig.dialogs.onModal([&](QDialog *window) {
        shownPage = window->findChild<QLabel *>("lblPrinter")->text();
        return int(QDialog::Rejected);
    });
    rig.project.RunReport("rptacentos");
    EXPECT_TRUE(shownPage.contains("Papel: A5, paisagem")) << shownPage.toStdString();
}

// The options name the printer picked in "Configurar impressora..." (here the print
// dialog's PDF file, the one printer of a machine without any), for the next report
// too; a pick left with "Cancelar" changes nothing.
TEST_F(ReportOutput, TheOptionsNameThePrinterPickedInTheSetUp)
{
    const QString picked = rig.outputPath("escolhida.pdf");
    const auto pickInSetUp = [&](const QString &file, bool accepted) {
        rig.dialogs.onModal([file, accepted](QDialog *setup) {
            // The zero timer runs inside exec: it types the file into the print dialog's
            // "filename" field, then accepts or cancels it.
            QTimer::singleShot(0, setup, [setup, file, accepted] {
                setup->findChild<QLineEdit *>("filename")->setText(file);
                accepted ? setup->accept() : setup->reject();
            });
            return setup->exec();
        });
    };
    QStringList shown;
    const auto printerShown = [&](QDialog *window) {
        // Only the label's first line, the printer's name, is recorded.
        shown << window->findChild<QLabel *>("lblPrinter")->text().section('\n', 0, 0);
    };
    rig.dialogs.onModal([&](QDialog *window) {
        auto *options = qobject_cast<OutputOptionsDialog *>(window);
        if (!options)
            return int(QDialog::Rejected);
        printerShown(options);
        pickInSetUp(picked, true);
        options->btnPrinterSetup->click();
        printerShown(options);
        pickInSetUp(rig.outputPath("desistida.pdf"), false);
        options->btnPrinterSetup->click();
        printerShown(options);
        return int(QDialog::Rejected);
    });
    rig.project.RunReport("rptacentos");
    rig.dialogs.onModal([&](QDialog *window) {
        printerShown(window);
        return int(QDialog::Rejected);
    });
    rig.project.RunReport("rptacentos");
    const QString file = "Arquivo PDF: " + picked;
    // Before any pick the label shows "padrão do sistema". The accepted pick shows the file, the
    // cancelled pick leaves it, and the next report still shows it.
    EXPECT_EQ(shown, (QStringList{"padrão do sistema", file, file, file}));
}

// Enter on a focused button of the options presses that button: a set-up button opens its
// dialog and the options stay open; from a field, Enter acts as "OK" and the report runs.
TEST_F(ReportOutput, EnterInTheOptionsPressesTheFocusedButton)
{
    const struct {
        const char *focus;
        const char *opened; // the next window shown
        bool optionsStayOpen;
    } cases[] = {
        {"btnPrinterSetup", "Configurar impressora", true},
        {"btnPageSetup", "Configurar página", true},
        {"spCopies", "Previsão do relatório", false},
        {"btnOk", "Previsão do relatório", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        QString opened;
        bool optionsOpen = false;
        rig.dialogs.onModal([&](QDialog *options) {
            // The dialog is shown and made active so that the Return key reaches the focused
            // widget through EnterNavigation.
            quorin::EnterNavigation::install(options);
            options->show();
            QApplication::setActiveWindow(options);
            QWidget *focus = options->findChild<QWidget *>(c.focus);
            focus->setFocus();
            // Whatever window Return opens next has its title recorded and is rejected.
            rig.dialogs.onModal([&](QDialog *next) {
                opened = next->windowTitle();
                return int(QDialog::Rejected);
            });
            QTest::keyClick(focus, Qt::Key_Return);
            optionsOpen = options->isVisible();
            // If Return closed the options, their own result is returned, which lets the run go on
            // to the preview. If they stayed open, they are rejected to end the run.
            return optionsOpen ? int(QDialog::Rejected) : options->result();
        });
        rig.project.RunReport("rptacentos");
        EXPECT_EQ(opened, QString::fromUtf8(c.opened));
        EXPECT_EQ(optionsOpen, c.optionsStayOpen);
    }
}

// A file is proposed under the report's name, first in the user's folders, then in
// the folder saved to last.
TEST_F(ReportOutput, TheSaveDialogProposesTheReportsNameInTheLastFolder)
{
    QDir().mkpath(rig.outputPath("saidas"));
    chooseFile(rig.dialogs, "RvPDF", rig.outputPath("saidas/vendas.pdf"));
    rig.project.RunReport("rptacentos");
    chooseFile(rig.dialogs, "RvHTML", rig.outputPath("saidas/vendas.html"));
    rig.project.RunReport("rptacentos");
    QStringList proposed;
    // Only the recorded save prompts are checked; the options and message windows are skipped.
    for (const auto &shown : rig.dialogs.shown()) {
        if (shown.kind == "save") {
            EXPECT_EQ(shown.title, "Salvar relatório");
            proposed << shown.text;
        }
    }
    ASSERT_EQ(proposed.size(), 2);
    const QFileInfo first(proposed[0]);
    EXPECT_EQ(first.fileName(), "rptacentos.pdf");
    EXPECT_TRUE(first.dir().exists());
    EXPECT_TRUE(first.path().startsWith(QDir::homePath())) << "not the working folder";
    // The second proposal uses the folder saved to last, under the report's name with the new
    // format's extension.
    EXPECT_EQ(proposed[1], rig.outputPath("saidas/rptacentos.html"));
    EXPECT_TRUE(QFile::exists(rig.outputPath("saidas/vendas.html")));
}

TEST_F(ReportOutput, ABadPictureStopsTheReportWithAClearError)
{
    QFile bad(rig.env.root() + "/bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file is named .png but starts with a GIF header, so it cannot be read as JPEG or PNG.
    bad.write("GIF89a not what it claims");
    bad.close();
    struct Case {
        const char *name;
        QString logo;
        QString message;
    };
    const Case cases[] = {
        {"missing file", rig.env.root() + "/missing.png",
         "O arquivo de imagem não existe:\n\"" + QDir::toNativeSeparators(rig.env.root() + "/missing.png") + "\""},
        {"not a picture", rig.env.root() + "/bad.png",
         "A imagem não é um JPEG ou PNG legível:\n\"" + QDir::toNativeSeparators(rig.env.root() + "/bad.png") + "\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own rig, because installProject rewrites the shared project path
        // with a different logo.
        ReportRig fresh;
        installProject(projectText(c.logo));
        const QString path = fresh.outputPath("never.pdf");
        chooseFile(fresh.dialogs, "RvPDF", path);
        // The guarded run must fail, its message must be the last text shown, and no output file
        // may be left.
        EXPECT_FALSE(quorin::runGuarded([&] { fresh.project.RunReport("rptacentos"); }));
        EXPECT_EQ(fresh.dialogs.lastText(), c.message);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A file the system refuses is said with its reason in Portuguese, for every output.
TEST_F(ReportOutput, AFileTheSystemRefusesIsSaidInPortuguese)
{
    // An ordinary file is used as a folder in the paths below, so creating a file under it fails.
    const QString blocker = rig.outputPath("arquivo");
    QFile made(blocker);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const struct {
        const char *renderer;
        QString path;
        QString reason;
    } cases[] = {
        {"RvPDF", blocker + "/vendas.pdf", "Um nome do caminho é um arquivo, não uma pasta"},
        {"RvHTML", "/sys/vendas.html", "Permissão negada"},
        {"RvRenderRTF1", blocker + "/vendas.rtf", "Um nome do caminho é um arquivo, não uma pasta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.renderer);
        chooseFile(rig.dialogs, c.renderer, c.path);
        EXPECT_FALSE(quorin::runGuarded([&] { rig.project.RunReport("rptacentos"); }));
        EXPECT_EQ(rig.dialogs.lastText(),
                  "Não foi possível gravar o arquivo \"" + c.path + "\": " + c.reason);
    }
}

// A full disk (a small one mounted for the case, with 4 KB left) takes no report
// file: the one message says the reason in Portuguese and no file is left, for a
// document that fits the file's write buffer and one that does not, in every file
// format and printed to a PDF file from the preview. A roomy disk takes them whole.
TEST_F(ReportOutput, AFullDiskTakesNoFileAndSaysWhy)
{
    // A smaller document must be over 4 KB and under 16 KB: it fits the write buffer but not the
    // room left on disk. A larger one goes over 16 KB.
    constexpr qint64 WriteBuffer = 16 * 1024; // what a file holds back before writing
    constexpr qint64 Room = 4 * 1024;
    struct Document {
        const char *report;
        int rows;
    };
    const Document larger = {"rptacentos", 120};
    const struct {
        const char *name;
        const char *renderer; // none: printed to a PDF file from the preview
        const char *extension;
        Document smaller;
    } outputs[] = {
        {"PDF", "RvPDF", "pdf", {"rptacentos", 5}},
        {"HTML", "RvHTML", "html", {"rptacentos", 5}},
        {"RTF", "RvRenderRTF1", "rtf", {"rptacentos", 5}},
        // Qt's PDF holds the fonts it uses: a list in one face stays small.
        {"printed to a PDF file", nullptr, "pdf", {"rptlista", 40}},
    };
    // Each send reloads the rows, clears the recorded dialogs, then scripts either a file renderer
    // or printing from the preview. It returns the texts of any messages or questions, with errors
    // marked "erro: ".
    const auto send = [&](const Document &document, const char *renderer, const QString &path) {
        useRows(document.rows);
        rig.dialogs.clear();
        if (renderer)
            chooseFile(rig.dialogs, renderer, path);
        else
            printFromPreview(rig.dialogs, path);
        quorin::runGuarded([&] { rig.project.RunReport(document.report); });
        QStringList messages;
        for (const auto &shown : rig.dialogs.shown()) {
            if (shown.kind == "message" || shown.kind == "ask")
                messages << (shown.icon == quorin::MessageIcon::Error ? "erro: " : "") + shown.text;
        }
        return messages;
    };
    QDir().mkpath(rig.outputPath("amplo"));
    for (const auto &output : outputs) {
        for (const bool fitsTheBuffer : {true, false}) {
            SCOPED_TRACE(std::string(output.name) + (fitsTheBuffer ? ", smaller" : ", larger")
                         + " than the write buffer");
            const Document &document = fitsTheBuffer ? output.smaller : larger;
            const QString name = QStringLiteral("vendas.%1").arg(output.extension);
            const QString roomy = rig.outputPath("amplo/" + name);
            // On the roomy folder no message may appear, and a PDF must pass qpdf's check.
            EXPECT_EQ(send(document, output.renderer, roomy), QStringList());
            const qint64 size = QFileInfo(roomy).size();
            EXPECT_TRUE(fitsTheBuffer ? size > Room && size < WriteBuffer : size > WriteBuffer) << size;
            if (QString(output.extension) == "pdf")
                EXPECT_TRUE(pdfChecks(roomy));

            const QString full = rig.outputPath("cheio");
            const quorin::test::SmallDisk disk(full, "64k");
            // When the small disk cannot be mounted, this case is skipped.
            if (!disk.mounted(output.name))
                continue;
            ASSERT_TRUE(disk.fill(Room));
            const QString path = full + "/" + name;
            EXPECT_EQ(send(document, output.renderer, path),
                      QStringList("erro: Não foi possível gravar o arquivo \"" + path
                                  + "\": Não há mais espaço no dispositivo"));
            // Only the "ocupado" entry remains in the folder, so no partial report file is left.
            EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList("ocupado"));
        }
    }
}

} // namespace
