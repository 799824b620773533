#pragma once

#include <QString>

namespace quorin::report { class ReportProject; }

namespace quorin::commercial {

// Where the filter windows pass their report parameters and run their reports: the
// report project RvprjRel of dmQuorin, or the target a test installs.
class ReportTarget
{
public:
    virtual ~ReportTarget() = default;
    virtual void SetReportParam(const QString &name, const QString &value) = 0;
    virtual void RunReport(const QString &name) = 0;

    // The installed target, else dmQuorin's RvprjRel; throws UserError without either.
    static ReportTarget &current();
    // Not owned; nullptr goes back to dmQuorin's RvprjRel.
    static void install(ReportTarget *target);
};

// A report project as a target.
class ProjectReportTarget : public ReportTarget
{
public:
    explicit ProjectReportTarget(report::ReportProject &project) : m_project(project) {}
    void SetReportParam(const QString &name, const QString &value) override;
    void RunReport(const QString &name) override;
    report::ReportProject &project() const { return m_project; }

private:
    report::ReportProject &m_project;
};

} // namespace quorin::commercial
