#include "platform/report/ReportSystem.h"

#include "platform/report/output/Renderers.h"
#include "platform/report/ui/OutputOptionsDialog.h"
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/StatusWindow.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace quorin::report {

ReportSystem::ReportSystem(QObject *parent) : QObject(parent) {}

void ReportSystem::execute(const Generator &generate)
{
    OutputChoice choice;
    {
        OutputOptionsDialog options(m_settings.optionsTitle, QApplication::activeWindow());
        if (DialogService::current().execModal(&options) != QDialog::Accepted)
            return;
        choice = options.choice();
    }
    QString fileName;
    if (choice.destination == OutputChoice::Destination::File) {
        const FileRenderer &renderer = fileRenderers()[size_t(choice.renderer)];
        fileName = DialogService::current().saveFileName(m_settings.optionsTitle, QString(),
                                                         renderer.fileFilter());
        if (fileName.isEmpty())
            return;
    }
    Document document;
    {
        // Shown before the report's query runs, which can take longer than the pages.
        StatusWindow status(m_settings.statusTitle, QApplication::activeWindow());
        status.showPage(m_settings.statusFormat, 1);
        const BusyCursor busy;
        document = generate([&](int page) { status.showPage(m_settings.statusFormat, page); });
    }
    deliver(document, choice, fileName);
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_settings.printerJobTitle);
    printer.setCopyCount(choice.copies);
    printer.setCollateCopies(choice.collate);
    printer.setDuplex(choice.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setFromTo(1, int(document.pages.size()));
    QPrintDialog setup(&printer, QApplication::activeWindow());
    if (DialogService::current().execModal(&setup) != QDialog::Accepted)
        return;
    StatusWindow status(m_settings.statusTitle, QApplication::activeWindow());
    printDocument(document, printer, [&](int page) { status.showPage(m_settings.printerStatusFormat, page); });
}

} // namespace quorin::report
