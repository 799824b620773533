/*
 * Maps paths on drive C into a folder under QUORIN_DRIVE_C or the home folder, and keeps a program
 * folder that can be overridden. mapWindowsPath keeps everything after the colon, turns
 * backslashes into slashes and appends the result to the root, so C:\QVT\a.bmp becomes
 * root/QVT/a.bmp.
 */
#include "platform/core/WindowsPath.h"

#include <QCoreApplication>
#include <QDir>

namespace quorin {

QString driveCRoot()
{
    const QString configured = qEnvironmentVariable("QUORIN_DRIVE_C");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/share/quorin/C");
}

bool isDrivePath(const QString &path)
{
    return path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
}

QString mapWindowsPath(const QString &windowsPath)
{
    if (!isDrivePath(windowsPath) || windowsPath.at(0).toUpper() != QLatin1Char('C'))
        return windowsPath;
    QString rest = windowsPath.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return driveCRoot() + rest;
}

namespace {
QString g_programFolder;
}

QString programFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void setProgramFolder(const QString &folder)
{
    // A trailing slash is added once, so a set folder ends with a separator just as the default
    // does, and an empty folder brings the default back.
    g_programFolder = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder
                                                                            : folder + QLatin1Char('/');
}

} // namespace quorin
