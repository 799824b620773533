/*
 * Chooses where filter windows send report parameters and runs: a target set through install takes
 * precedence, otherwise current wraps dmQuorin's RvprjRel in a ProjectReportTarget kept in a
 * function static. ProjectReportTarget only forwards both calls to its project.
 */
#include "commercial/filterwindows/ReportTarget.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/report/ReportProject.h"

#include <memory>

namespace quorin::commercial {

namespace {

// Not owned; install sets it and current reads it before any fallback.
ReportTarget *installedTarget = nullptr;

} // namespace

void ProjectReportTarget::SetReportParam(const QString &name, const QString &value)
{
    m_project.SetReportParam(name, value);
}

void ProjectReportTarget::RunReport(const QString &name)
{
    m_project.RunReport(name);
}

ReportTarget &ReportTarget::current()
{
    if (installedTarget)
        return *installedTarget;
    if (!dmQuorin)
        throw UserError(QStringLiteral("O projeto de relatórios RvprjRel não está disponível."));
    report::ReportProject *project = dmQuorin->RvprjRel;
    static std::unique_ptr<ProjectReportTarget> target;
    // The wrapper is rebuilt whenever RvprjRel is a different object from the one it refers to, so
    // a recreated data module is never reached through an old reference.
    if (!target || &target->project() != project)
        target = std::make_unique<ProjectReportTarget>(*project);
    return *target;
}

void ReportTarget::install(ReportTarget *target)
{
    installedTarget = target;
}

} // namespace quorin::commercial
