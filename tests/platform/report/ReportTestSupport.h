#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportProject.h"
#include "platform/report/ReportSystem.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>
#include <memory>

namespace report_test {

// Writes the project text where the program looks for "C:\QVT\Quorinapp\Qvtrel.rav".
void installProject(const QString &text);
// Copies the repository's reports/Qvtrel.rav into that place.
void installRepositoryProject();
QString projectPath();

// Scripts the output-options dialog to send the next report to a file of that
// renderer ("RvPDF", "RvHTML", "RvRenderRTF1").
void chooseFile(quorin::ScriptedDialogs &dialogs, const char *component, const QString &path);

// Texts of a page, in drawing order; all pages' texts joined by new lines.
QStringList pageTexts(const quorin::report::Document &document, size_t page);
QString documentText(const quorin::report::Document &document);

QString readText(const QString &path);
// pdftotext's text of a PDF file; qpdf's structural check (true when it passes).
QString pdfText(const QString &path);
bool pdfChecks(const QString &path, QString *report = nullptr);

// An open dataset held in memory with the given fields and rows.
std::unique_ptr<quorin::data::DataSet> memoryDataSet(const QList<quorin::data::FieldSpec> &fields,
                                                     const QList<QVariantList> &rows);

// A scratch installation with the report project component and its report system.
struct ReportRig {
    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    quorin::report::ReportSystem system;
    quorin::report::ReportProject project{system};

    QString outputPath(const QString &name) const { return env.root() + QLatin1Char('/') + name; }
};

} // namespace report_test
