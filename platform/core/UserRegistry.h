#pragma once

#include <QString>

namespace quorin {

// The current user's registry values this program reads, kept in a user INI file
// (QSettings, organisation and application named after the registry key).
class UserRegistry
{
public:
    // Value "Connection Registry File" of "\Software\Borland\DBExpress"; empty when unset.
    static QString connectionRegistryFile();
    static void setConnectionRegistryFile(const QString &path);
};

} // namespace quorin
