#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace quorin {

// Puts the bytes at the path in place of what was there, whole or not at all: no
// file is left when the disk refuses them, and an older file stays as it was.
// Returns the system's reason in Portuguese, or an empty text when written.
QString saveWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

} // namespace quorin
