#pragma once

#include "platform/report/PageModel.h"

class QIODevice;

namespace quorin::report {

// Writes the document as PDF: Flate-compressed page contents, the standard fonts
// (not embedded) with WinAnsi encoding, JPEG pictures as they are, other pictures
// compressed as JPEG (or Flate when they have transparency).
void writePdf(const Document &document, QIODevice &device);

} // namespace quorin::report
