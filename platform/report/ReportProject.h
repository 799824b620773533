#pragma once

#include "platform/report/ReportLayout.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <optional>

namespace quorin::report {

class ReportSystem;

// The report project: the named reports of the project file, the parameter texts
// that the windows set, and the run of a report by name on the report system.
class ReportProject : public QObject
{
    Q_OBJECT
public:
    explicit ReportProject(ReportSystem &engine, QObject *parent = nullptr);

    // Stores the text under the name (letter case ignored), replacing an earlier
    // value; an empty text removes the name. The list serves every report of the run.
    void SetReportParam(const QString &name, const QString &value);
    std::optional<QString> reportParam(const QString &name) const;

    // Loads the project on the first call (a missing file fails with its message and
    // is tried again by the next call), then runs the report of that name, letter
    // case ignored; a name that the project lacks runs nothing.
    void RunReport(const QString &name);

private:
    ReportSystem &m_engine;
    QList<QPair<QString, QString>> m_parameters;
    std::optional<ReportProjectDefinition> m_project;

    void load();
};

} // namespace quorin::report
