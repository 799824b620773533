#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace quorin {

// A file that takes the place of what was at its path only once it is whole: its
// bytes go to a file aside in the same folder, and commit() puts that file in place
// of the older one in one step. Dropped uncommitted (a refused write, an error found
// while writing) it leaves no file of its own, and an older file stays as it was.
// Each step returns false on failure; reason() then says the system's reason in
// Portuguese.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);

    bool open(QFileDevice::Permissions permissions = {});
    // Writes every byte, or fails.
    bool write(const QByteArray &bytes);
    bool commit();

    QString path() const { return m_file.fileName(); }
    QString reason() const;

private:
    QSaveFile m_file;
    int m_errorNumber = 0;
};

// Puts the bytes at the path in place of what was there, whole or not at all: no
// file is left when the disk refuses them, and an older file stays as it was.
// Returns the system's reason in Portuguese, or an empty text when written.
QString saveWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

} // namespace quorin
