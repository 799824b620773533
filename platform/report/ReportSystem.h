#pragma once

#include "platform/report/PageModel.h"

#include <QObject>
#include <functional>
#include <memory>

namespace quorin::report {

struct OutputChoice;
struct PrintSetup;

// The report system's settings stored with the data module.
struct ReportSystemSettings {
    QString optionsTitle = QStringLiteral("Opções de impressão");
    QString statusTitle = QStringLiteral("Status de impressão");
    QString previewTitle = QStringLiteral("Previsão do relatório");
    QString saveTitle = QStringLiteral("Salvar relatório");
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
    ~ReportSystem() override;

    // Returns when the preview is closed or the output is finished; nothing is
    // generated when the user cancels the options dialog or the file name. A file
    // is proposed under the report's name in the folder last saved to.
    void execute(const QString &reportName, const Generator &generate);

private:
    const ReportSystemSettings m_settings;
    std::unique_ptr<PrintSetup> m_printSetup; // made at the first report
    QString m_saveFolder;

    QString askFileName(const QString &reportName, const OutputChoice &choice);
    void deliver(const Document &document, const OutputChoice &choice, const QString &fileName);
    void print(const Document &document, const OutputChoice &choice);
};

} // namespace quorin::report
