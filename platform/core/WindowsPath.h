#pragma once

#include <QString>

namespace quorin {

// The program keeps the fixed Windows paths it always had ("C:\QVT\Banco\QVT.GDB");
// on this system drive C: is a folder, QUORIN_DRIVE_C or ~/.local/share/quorin/C.
QString driveCRoot();

// "C:\QVT\Executavel\logo.bmp" -> <drive C root>/QVT/Executavel/logo.bmp.
// A text that is not a C: path comes back unchanged.
QString mapWindowsPath(const QString &windowsPath);

// True for "X:\..." or "X:/..." (a drive letter), as opposed to "host:path".
bool isDrivePath(const QString &path);

// The folder of the running program, with a trailing separator.
QString programFolder();
// Makes programFolder() answer another folder (an installation laid out elsewhere,
// as tests do); an empty path restores the program's own.
void setProgramFolder(const QString &folder);

} // namespace quorin
