#pragma once

#include "platform/report/PageModel.h"

class QIODevice;

namespace quorin::report {

// Writes the document as one HTML page: every report page a box of its paper size
// with its texts placed where the report puts them, lines and boxes drawn as SVG and
// pictures embedded in the file.
void writeHtml(const Document &document, QIODevice &device);

} // namespace quorin::report
