#pragma once

#include "platform/report/PageModel.h"

#include <QObject>
#include <functional>

class QPrinter;

namespace quorin::report {

struct OutputChoice;

// The report system's settings stored with the data module.
struct ReportSystemSettings {
    QString optionsTitle = QStringLiteral("Opções de impressão");
    QString statusTitle = QStringLiteral("Status de impressão");
    QString previewTitle = QStringLiteral("Previsão do relatório");
    QString statusFormat = QStringLiteral("Aguarde gerando página %p");
    QString printerStatusFormat = QStringLiteral("Printing page %p");
    QString printerJobTitle = QStringLiteral("ReportPrinter Report");
    double previewZoom = 100;
};

// Runs a laid-out report to its destination: the output-options dialog first, then
// the page generation behind the status window, then the preview, the printer or a
// file. Every dialog and the preview go through the dialog service.
class ReportSystem : public QObject
{
    Q_OBJECT
public:
    using Generator = std::function<Document(const std::function<void(int pageNumber)> &onPage)>;

    explicit ReportSystem(QObject *parent = nullptr);

    // Returns when the preview is closed or the output is finished; nothing is
    // generated when the user cancels the options dialog or the file name.
    void execute(const Generator &generate);

private:
    const ReportSystemSettings m_settings;

    void deliver(const Document &document, const OutputChoice &choice, const QString &fileName);
    void print(const Document &document, const OutputChoice &choice);
};

} // namespace quorin::report
