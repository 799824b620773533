/*
 * Shared helpers for the report tests. They write the project file to the path the program reads,
 * script the output-options dialog and the file-name prompt to send the next report to a file
 * renderer, and build a DataSet from field specs and rows. They also flatten a composed Document
 * to its text draws and read output files back, with PDFs handled by the pdftotext and qpdf
 * command-line tools.
 */
#include "ReportTestSupport.h"

#include "platform/core/WindowsPath.h"
#include "platform/report/output/Renderers.h"
#include "platform/report/ui/OutputOptionsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QComboBox>
#include <gtest/gtest.h>

namespace report_test {

using namespace quorin::report;

QString projectPath()
{
    return quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\Quorinapp\\Qvtrel.rav"));
}

void installProject(const QString &text)
{
    // The folder is created first, because opening the file fails when its directory is missing.
    // Truncate keeps an earlier, longer project from leaving a tail.
    QDir().mkpath(QFileInfo(projectPath()).absolutePath());
    QFile file(projectPath());
    // An ASSERT inside a void helper returns from this helper only, so the calling test carries on
    // after a failure here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void installRepositoryProject()
{
    QDir().mkpath(QFileInfo(projectPath()).absolutePath());
    // QFile::copy does not overwrite an existing file, so any earlier project is removed first.
    QFile::remove(projectPath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav"), projectPath()));
}

void chooseFile(quorin::ScriptedDialogs &dialogs, const char *component, const QString &path)
{
    int index = -1;
    // The renderer's position in fileRenderers() is used as the format combo's index. If a name
    // appeared twice, the last match would win.
    for (size_t i = 0; i < fileRenderers().size(); ++i) {
        if (qstrcmp(fileRenderers()[i].component, component) == 0)
            index = int(i);
    }
    ASSERT_GE(index, 0) << component;
    // Two answers are queued in order: the first modal window must be the options dialog, and the
    // file-name prompt that follows gets the path.
    dialogs.onModal([index](QDialog *window) {
        auto *options = qobject_cast<OutputOptionsDialog *>(window);
        EXPECT_NE(options, nullptr) << "the first window must be the output options";
        // A window that is not the options dialog is rejected once the failure is recorded, so the
        // report run ends.
        if (!options)
            return int(QDialog::Rejected);
        options->rbFile->setChecked(true);
        options->cbFormat->setCurrentIndex(index);
        return int(QDialog::Accepted);
    });
    dialogs.fileName(path);
}

std::unique_ptr<quorin::data::DataSet> memoryDataSet(const QList<quorin::data::FieldSpec> &fields,
                                                     const QList<QVariantList> &rows)
{
    auto dataSet = std::make_unique<quorin::data::DataSet>();
    for (const quorin::data::FieldSpec &field : fields)
        dataSet->addField(field);
    // Fields must be added before createDataSet. Each value goes to a field by position, so a row
    // lists its values in the order of the fields.
    dataSet->createDataSet();
    for (const QVariantList &row : rows) {
        dataSet->append();
        for (int f = 0; f < row.size(); ++f)
            dataSet->field(f)->setValue(row[f]);
        dataSet->post();
    }
    // The cursor is rewound so that a report reading the set starts at its first row.
    dataSet->first();
    return dataSet;
}

QStringList pageTexts(const Document &document, size_t page)
{
    QStringList texts;
    for (const DrawOp &op : document.pages.at(page).ops) {
        // Only text draws are kept; boxes, lines and pictures are skipped.
        if (const auto *text = std::get_if<TextOp>(&op))
            texts << text->text;
    }
    return texts;
}

QString documentText(const Document &document)
{
    QStringList all;
    for (size_t i = 0; i < document.pages.size(); ++i)
        all << pageTexts(document, i);
    return all.join(QLatin1Char('\n'));
}

QString readText(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty string, so content checks fail rather than
    // throw.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString pdfText(const QString &path)
{
    QProcess process;
    // "-layout" keeps the page's columns on their lines, and "-" sends the text to standard
    // output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // The wait lasts at most 30 seconds; whatever output has arrived by then is returned.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool pdfChecks(const QString &path, QString *report)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    process.waitForFinished(30000);
    // Standard output and standard error are joined so the failure message shows everything qpdf
    // said.
    if (report)
        *report = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // The check passes only on a normal exit with code 0, so a crash or any error code fails it.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace report_test
