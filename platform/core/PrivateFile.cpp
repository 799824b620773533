#include "platform/core/PrivateFile.h"

#include <QFile>
#include <QSaveFile>

namespace quorin {

bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace quorin
