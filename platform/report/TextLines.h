#pragma once

#include "platform/report/fonts/StandardFonts.h"

#include <QStringList>

namespace quorin::report {

// Breaks a text into lines no wider than the width, at blanks where it can and
// inside a word that is wider than a line; line breaks in the text are kept.
QStringList wrapLines(const QString &text, const FontSpec &font, double width);

// The text on one line, cut at the end where it is wider than the width (a width
// of 0 or less does not cut).
QString fitLine(const QString &text, const FontSpec &font, double width);

} // namespace quorin::report
