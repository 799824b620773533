#include "platform/core/WholeFile.h"

#include "platform/core/SystemErrorText.h"

#include <cerrno>
#include <unistd.h>

namespace quorin {

WholeFile::WholeFile(const QString &path)
    : m_file(path)
{
}

// Unbuffered: a buffered save file takes a write that fits its buffer, loses the
// error of putting it on the disk and commits a cut file.
bool WholeFile::open(QFileDevice::Permissions permissions)
{
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && (permissions == QFileDevice::Permissions() || m_file.setPermissions(permissions));
}

// A write the disk takes only in part sets no error; the write of the rest names it.
bool WholeFile::write(const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The save file syncs before it renames but ignores a failed sync: a disk that
// refuses the data only then (a network share, a quota) must not replace the older
// file.
bool WholeFile::commit()
{
    if (m_file.isOpen() && m_file.handle() >= 0 && ::fsync(m_file.handle()) != 0 && errno != EINVAL) {
        m_errorNumber = errno;
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

QString WholeFile::reason() const
{
    if (m_errorNumber)
        return systemErrorText(m_errorNumber);
    const QString reason = fileErrorText(m_file);
    return reason.isEmpty() ? systemErrorText(EIO) : reason;
}

QString saveWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    WholeFile file(path);
    if (file.open(permissions) && file.write(bytes) && file.commit())
        return {};
    return file.reason();
}

} // namespace quorin
