#include "platform/core/WholeFile.h"

#include "platform/core/SystemErrorText.h"

#include <QSaveFile>

#include <cerrno>

namespace quorin {

// Unbuffered and written to the last byte: a buffered save file takes a write that
// fits its buffer, loses the error of putting it on the disk and commits a cut file;
// a write the disk takes only in part sets no error, and the write of the rest
// names it.
QString saveWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && (permissions == QFileDevice::Permissions() || file.setPermissions(permissions));
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        written = n > 0;
        done += n;
    }
    if (written && file.commit())
        return {};
    const QString reason = fileErrorText(file);
    return reason.isEmpty() ? systemErrorText(EIO) : reason;
}

} // namespace quorin
