#pragma once

#include <QString>
#include <system_error>

class QFileDevice;

namespace quorin {

// The reason the system gives for a failed file operation, said in Portuguese: the
// machine's own messages are English, and Qt's catalogue translates only a few.
QString systemErrorText(int errorNumber);
QString systemErrorText(const std::error_code &error);

// The error number whose text, in the C library's own words, this is ("No such file
// or directory" gives ENOENT), as a program that quotes them (the database engine)
// gives it; 0 for any other text. Qt's texts of the same errors may be translated.
int systemErrorNumber(const QString &libraryText);

// The reason of a file's last error. Qt keeps only the system's text of it, so the
// error number is found again by that text; a text of Qt's own stays as it is.
QString fileErrorText(const QFileDevice &file);

} // namespace quorin
