#pragma once

#include "platform/report/PageModel.h"

class QPainter;

namespace quorin::report {

// Draws a page of the page model with a painter whose units are points (the preview,
// the printer). Texts use the Nimbus faces, metric-compatible with the PDF fonts.
void paintPage(QPainter &painter, const Page &page);

} // namespace quorin::report
