#pragma once

#include <QByteArray>
#include <QString>

namespace quorin {

// The Windows-1252 ("WinAnsi") code page that the fiscal file, the PDF fonts and the
// RTF text use. A character the code page lacks becomes "?".
unsigned char toWindows1252(QChar c);

// One byte per character; a character outside the basic plane (a surrogate pair)
// becomes a single "?".
QByteArray toWindows1252(const QString &text);

} // namespace quorin
