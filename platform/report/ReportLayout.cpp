/*
 * Linear lookups, letter case ignored, that return the first matching band or report or nullptr,
 * and the page's printable rectangle.
 */
#include "platform/report/ReportLayout.h"

namespace quorin::report {

const Band *ReportLayout::band(BandKind kind, const QString &group) const
{
    for (const Band &b : bands) {
        if (b.kind == kind && b.group.compare(group, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

QRectF ReportLayout::contentRect() const
{
    // For example, a 595×842 page with 36-point margins gives a 523×770 rectangle at (36,36).
    return QRectF(QPointF(0, 0), pageSize).marginsRemoved(margins);
}

const ReportLayout *ReportProjectDefinition::find(const QString &name) const
{
    for (const ReportLayout &layout : reports) {
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0)
            return &layout;
    }
    return nullptr;
}

} // namespace quorin::report
