#include "platform/report/output/Renderers.h"

#include "platform/core/AbortError.h"
#include "platform/core/WholeFile.h"
#include "platform/report/output/HtmlWriter.h"
#include "platform/report/output/PagePainter.h"
#include "platform/report/output/PdfWriter.h"
#include "platform/report/output/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTransform>

namespace quorin::report {

QString FileRenderer::fileFilter() const
{
    QString patterns = QString::fromLatin1(extensions);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(displayName), patterns.replace(QLatin1Char(';'), QLatin1Char(' ')));
}

const std::vector<FileRenderer> &fileRenderers()
{
    static const std::vector<FileRenderer> renderers = {
        {"RvHTML", "Web Page (HTML)", "*.html;*.htm", writeHtml},
        {"RvPDF", "Adobe Acrobat (PDF)", "*.pdf", writePdf},
        {"RvRenderRTF1", "Rich Text Format (RTF)", "*.rtf", writeRtf},
    };
    return renderers;
}

namespace {

// Puts the bytes in place at the path whole, or leaves no file and names the
// system's reason.
void saveBytes(const QByteArray &bytes, const QString &path)
{
    const QString refused = saveWholeFile(path, bytes);
    if (!refused.isEmpty())
        throw UserError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), refused));
}

// Where a report page goes on the printer's page, in points: its whole page, or the
// printer page's margins with the report scaled down to fit and centred across.
QTransform pagePlacement(const QSizeF &size, QPrinter &printer, bool onPrinterPage)
{
    if (!onPrinterPage) {
        const bool landscape = size.width() > size.height();
        const QSizeF portrait = landscape ? size.transposed() : size;
        printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                          landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF()));
        printer.setFullPage(true);
        return {};
    }
    printer.setFullPage(true);
    const QRectF room = printer.pageLayout().paintRect(QPageLayout::Point);
    const double scale = std::min({1.0, room.width() / size.width(), room.height() / size.height()});
    QTransform placement;
    placement.translate(room.left() + (room.width() - size.width() * scale) / 2, room.top());
    placement.scale(scale, scale);
    return placement;
}

// Paints the pages of the printer's range, one page of the device each, on a device
// set up as the printer.
void paintPages(QPainter &painter, QPagedPaintDevice &device, const Document &document, const QPrinter &printer,
                const QTransform &placement, const std::function<void(int pageNumber)> &onPage)
{
    const double scale = printer.resolution() / 72.0;
    size_t first = 0;
    size_t last = document.pages.size();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = size_t(printer.fromPage()) - 1;
        last = std::min(last, size_t(printer.toPage()));
    }
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            device.newPage();
        if (onPage)
            onPage(int(i) + 1);
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setTransform(placement, true);
        paintPage(painter, document.pages[i]);
    }
}

// The PDF file of the print dialog's print-to-file entry. Qt's PDF printer writes
// that file itself and says nothing of a write the disk refuses, leaving a cut file:
// the printer's pages are made in memory and saved as a report's file is.
void printToPdfFile(const Document &document, const QPrinter &printer, const QTransform &placement,
                    const std::function<void(int pageNumber)> &onPage)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setResolution(printer.resolution());
        QPageLayout layout = printer.pageLayout();
        layout.setMode(QPageLayout::FullPageMode);
        pdf.setPageLayout(layout);
        QPainter painter(&pdf);
        paintPages(painter, pdf, document, printer, placement, onPage);
    }
    saveBytes(bytes, printer.outputFileName());
}

} // namespace

void saveDocument(const Document &document, const FileRenderer &renderer, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    renderer.write(document, buffer);
    saveBytes(bytes, path);
}

void printDocument(const Document &document, QPrinter &printer, bool onPrinterPage,
                   const std::function<void(int pageNumber)> &onPage)
{
    const QTransform placement = pagePlacement(document.pageSize, printer, onPrinterPage);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        printToPdfFile(document, printer, placement, onPage);
        return;
    }
    const auto refused = [&] {
        return UserError(QStringLiteral("A impressora \"%1\" não pode imprimir.").arg(printer.printerName()));
    };
    QPainter painter;
    if (!painter.begin(&printer))
        throw refused();
    paintPages(painter, printer, document, printer, placement, onPage);
    if (!painter.end())
        throw refused();
}

} // namespace quorin::report
