/*
 * Keeps the parameter texts in the order they were first set and loads the project file lazily at
 * the first run. Each run is handed to the report system with a generator that opens the layout's
 * connections, fills a ReportInput and composes the pages. Parameters are copied under upper-case
 * keys when the generator runs, so later SetReportParam calls affect only later runs.
 */
#include "platform/report/ReportProject.h"

#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/core/WindowsPath.h"
#include "platform/report/ConnectionSession.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/ReportSystem.h"

#include <QDir>
#include <QFileInfo>

namespace quorin::report {

namespace {
// The project file's stored path; nothing changes it at run time.
const char *const kProjectFile = "C:\\QVT\\Quorinapp\\Qvtrel.rav";
} // namespace

ReportProject::ReportProject(ReportSystem &engine, QObject *parent)
    : QObject(parent), m_engine(engine)
{
}

void ReportProject::SetReportParam(const QString &name, const QString &value)
{
    // A linear scan, so a stored name keeps the letter case it was first set with; an empty value
    // deletes the entry instead of storing it.
    for (qsizetype i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                m_parameters.removeAt(i);
            else
                m_parameters[i].second = value;
            return;
        }
    }
    if (!value.isEmpty())
        m_parameters.append({name, value});
}

std::optional<QString> ReportProject::reportParam(const QString &name) const
{
    for (const auto &[key, value] : m_parameters) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void ReportProject::load()
{
    // The stored Windows-style path is mapped to a local one before the existence check.
    const QString path = QFileInfo(mapWindowsPath(QString::fromLatin1(kProjectFile))).absoluteFilePath();
    if (!QFileInfo::exists(path))
        throw UserError(QStringLiteral("The following reporting project does not exist:\n\"%1\"")
                            .arg(QDir::toNativeSeparators(path)));
    // Only a successful read sets m_project; a thrown error leaves it empty, so the next run loads
    // again.
    m_project = readProjectFile(path);
}

void ReportProject::RunReport(const QString &name)
{
    if (!m_project)
        load();
    const ReportLayout *layout = m_project->find(name);
    if (!layout)
        return;

    // Built outside the generator, so the datasets it opens stay alive until execute returns; the
    // generator runs only if the user accepts the options.
    ConnectionSession connections(*layout);
    m_engine.execute(layout->name, [&](const std::function<void(int)> &onPage) {
        ReportInput input = connections.open();
        input.layout = layout;
        for (const auto &[key, value] : m_parameters)
            input.parameters.insert(key.toUpper(), value);
        input.printedAt = Clock::now();
        input.onPageStarted = onPage;
        return composeReport(input);
    });
}

} // namespace quorin::report
