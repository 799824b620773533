/*
 * Saves through saveWholeFile with read and write for the owner only, and turns the returned
 * reason text into a boolean.
 */
#include "platform/core/PrivateFile.h"

#include "platform/core/WholeFile.h"

namespace quorin {

bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    return saveWholeFile(path, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner).isEmpty();
}

} // namespace quorin
