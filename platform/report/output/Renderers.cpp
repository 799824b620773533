#include "platform/report/output/Renderers.h"

#include "platform/core/AbortError.h"
#include "platform/core/SystemErrorText.h"
#include "platform/report/output/HtmlWriter.h"
#include "platform/report/output/PagePainter.h"
#include "platform/report/output/PdfWriter.h"
#include "platform/report/output/RtfWriter.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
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

void saveDocument(const Document &document, const FileRenderer &renderer, const QString &path)
{
    // Written beside the target and renamed into place only when complete.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        renderer.write(document, file);
        if (file.commit())
            return;
    }
    throw UserError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
}

namespace {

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

} // namespace

void printDocument(const Document &document, QPrinter &printer, bool onPrinterPage,
                   const std::function<void(int pageNumber)> &onPage)
{
    const QTransform placement = pagePlacement(document.pageSize, printer, onPrinterPage);
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(QStringLiteral("A impressora \"%1\" não pode imprimir.").arg(printer.printerName()));
    const double scale = printer.resolution() / 72.0;
    size_t first = 0;
    size_t last = document.pages.size();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = size_t(printer.fromPage()) - 1;
        last = std::min(last, size_t(printer.toPage()));
    }
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            printer.newPage();
        if (onPage)
            onPage(int(i) + 1);
        painter.resetTransform();
        painter.scale(scale, scale);
        painter.setTransform(placement, true);
        paintPage(painter, document.pages[i]);
    }
    painter.end();
}

} // namespace quorin::report
