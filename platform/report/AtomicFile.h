#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace quorin::report {

// Writes a file through a scratch file beside it (named with the data-link
// identifier) and renames it into place only when the writing succeeded; a failed
// write leaves neither a half-written file nor the scratch file behind.
// Throws UserError when the file cannot be written.
void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &write);

} // namespace quorin::report
