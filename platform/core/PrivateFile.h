#pragma once

#include <QByteArray>
#include <QString>

namespace quorin {

// Writes bytes to path in place of what was there, readable and writable by its owner
// only and never seen half-written. Returns false when it cannot.
bool writePrivateFile(const QString &path, const QByteArray &bytes);

} // namespace quorin
