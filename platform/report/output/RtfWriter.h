#pragma once

#include "platform/report/PageModel.h"

class QIODevice;

namespace quorin::report {

// Writes the document as RTF: the texts in frames placed on the page where the
// report puts them, lines and boxes as drawing objects, pictures embedded, one
// RTF page per report page.
void writeRtf(const Document &document, QIODevice &device);

} // namespace quorin::report
