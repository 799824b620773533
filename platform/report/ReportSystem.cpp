/*
 * Drives one report run: the output-options dialog, an optional save-file prompt, page generation
 * under a status window and busy cursor, then delivery to preview, printer or file. The print
 * setup is made at the first run and kept, so printer choices carry over to later runs; the
 * proposed save folder likewise follows the last file saved. Cancelling the options or the file
 * name returns before the generator is ever called.
 */
#include "platform/report/ReportSystem.h"

#include "platform/report/output/Renderers.h"
#include "platform/report/ui/OutputOptionsDialog.h"
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/StatusWindow.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QStandardPaths>

namespace quorin::report {

namespace {

// Where the first report of the run is saved: the user's documents folder, or home.
QString firstSaveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to home when the documents location is empty or not a directory.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

ReportSystem::ReportSystem(QObject *parent) : QObject(parent), m_saveFolder(firstSaveFolder()) {}

ReportSystem::~ReportSystem() = default;

void ReportSystem::execute(const QString &reportName, const Generator &generate)
{
    if (!m_printSetup)
        m_printSetup = std::make_unique<PrintSetup>();
    OutputChoice choice;
    {
        // The dialog is scoped so it is destroyed before generation starts; only its choice is
        // kept.
        OutputOptionsDialog options(m_settings.optionsTitle, *m_printSetup, QApplication::activeWindow());
        if (DialogService::current().execModal(&options) != QDialog::Accepted)
            return;
        choice = options.choice();
    }
    QString fileName;
    if (choice.destination == OutputChoice::Destination::File) {
        fileName = askFileName(reportName, choice);
        if (fileName.isEmpty())
            return;
    }
    Document document;
    {
        // Shown before the report's query runs, which can take longer than the pages.
        StatusWindow status(m_settings.statusTitle, QApplication::activeWindow());
        // Page 1 is shown at once, because the generator calls onPage only as later pages start,
        // and the query before them can be slow.
        status.showPage(m_settings.statusFormat, 1);
        const BusyCursor busy;
        // Leaving this block closes the status window and restores the cursor before the document
        // is delivered.
        document = generate([&](int page) { status.showPage(m_settings.statusFormat, page); });
    }
    deliver(document, choice, fileName);
}

QString ReportSystem::askFileName(const QString &reportName, const OutputChoice &choice)
{
    const FileRenderer &renderer = fileRenderers()[size_t(choice.renderer)];
    // Takes the first pattern of the semicolon list and drops its first character; for example
    // "*.pdf;*.PDF" gives ".pdf", so report "Sales" is proposed as Sales.pdf in the save folder.
    const QString extension = QString::fromLatin1(renderer.extensions).section(QLatin1Char(';'), 0, 0).mid(1);
    const QString proposed = QDir(m_saveFolder).filePath(reportName + extension);
    const QString fileName = DialogService::current().saveFileName(m_settings.saveTitle, proposed,
                                                                   renderer.fileFilter());
    // A cancelled dialog leaves the save folder unchanged.
    if (!fileName.isEmpty())
        m_saveFolder = QFileInfo(fileName).absolutePath();
    return fileName;
}

void ReportSystem::deliver(const Document &document, const OutputChoice &choice, const QString &fileName)
{
    switch (choice.destination) {
    case OutputChoice::Destination::Preview: {
        PreviewWindow preview(document, m_settings.previewTitle, m_settings.previewZoom,
                              [&] { print(document, choice); }, QApplication::activeWindow());
        DialogService::current().execModal(&preview);
        break;
    }
    case OutputChoice::Destination::Printer:
        print(document, choice);
        break;
    case OutputChoice::Destination::File:
        saveDocument(document, fileRenderers()[size_t(choice.renderer)], fileName);
        break;
    }
}

void ReportSystem::print(const Document &document, const OutputChoice &choice)
{
    QPrinter &printer = m_printSetup->printer;
    printer.setDocName(m_settings.printerJobTitle);
    printer.setCopyCount(choice.copies);
    printer.setCollateCopies(choice.collate);
    printer.setDuplex(choice.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    // The range is preset to all pages, 1 to the page count, before the print dialog, where the
    // user may still change it.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, int(document.pages.size()));
    QPrintDialog setup(&printer, QApplication::activeWindow());
    if (DialogService::current().execModal(&setup) != QDialog::Accepted)
        return;
    StatusWindow status(m_settings.statusTitle, QApplication::activeWindow());
    // A second status window reports printing progress; cancelling the print dialog skips printing
    // entirely.
    printDocument(document, printer, m_printSetup->ownPage,
                  [&](int page) { status.showPage(m_settings.printerStatusFormat, page); });
}

} // namespace quorin::report
