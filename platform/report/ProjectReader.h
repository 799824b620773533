#pragma once

#include "platform/report/ReportLayout.h"

namespace quorin::report {

// Reads our report project text format (reports/README.md describes it).
// Throws UserError naming the source and the line when the text does not read.
ReportProjectDefinition readProject(const QString &text, const QString &source);
ReportProjectDefinition readProjectFile(const QString &path);

} // namespace quorin::report
