#pragma once

#include <QByteArray>
#include <QString>

namespace quorin::access {

// The secret that signs the access rows of one installation: random, made when the
// installation's database is created, and kept in a file beside the connection
// settings, never in the database nor in the program. Every workstation of a site
// holds a copy of the same file.
class InstallationKey
{
public:
    // The key file beside a connection settings file.
    static QString fileBeside(const QString &settingsFile);

    // A new random secret written to path, readable by its owner only; replaces
    // what was there. Throws UserError naming the file when it cannot be written.
    static QByteArray create(const QString &path);

    // The secret kept in path; throws UserError naming the file and what is wrong.
    static QByteArray read(const QString &path);

    // What is said when the key in path signed none of the database's users.
    static QString foreignKeyText(const QString &path);
    // What is said when the database, whose key is in path, has no users left: the
    // holder of the key runs recoveryCommand.
    static QString noUsersText(const QString &path, const QString &recoveryCommand);
};

} // namespace quorin::access
