#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <functional>

class QIODevice;
class QPrinter;

namespace quorin::report {

// The file destinations that the output-options dialog offers.
struct FileRenderer {
    const char *component;   // "RvPDF"
    const char *displayName; // "Adobe Acrobat (PDF)"
    const char *extensions;  // "*.pdf"
    void (*write)(const Document &, QIODevice &);

    QString fileFilter() const; // "Adobe Acrobat (PDF) (*.pdf)"
};

const std::vector<FileRenderer> &fileRenderers();

// Writes the document to the file through the renderer; a failure leaves no file behind.
void saveDocument(const Document &document, const FileRenderer &renderer, const QString &path);

// Prints every page on the printer, one page of the printer per report page: on a
// page of the report's size, or (onPrinterPage) on the printer's page within its
// margins, scaled down to fit when larger. Throws UserError when the printer cannot
// print, or the PDF file of a print to file cannot be written (no file is left then).
void printDocument(const Document &document, QPrinter &printer, bool onPrinterPage,
                   const std::function<void(int pageNumber)> &onPage);

} // namespace quorin::report
