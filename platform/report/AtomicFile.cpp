/*
 * Writes a file by filling a scratch file in the same directory, then renaming it over the target
 * only after the writer callback and the flush have succeeded. Every failure throws UserError
 * naming the target path, and any exception first removes the scratch file.
 */
#include "platform/report/AtomicFile.h"

#include "platform/core/AbortError.h"
#include "platform/report/DataLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace quorin::report {

namespace {
QString scratchPathFor(const QString &path)
{
    // For "/data/out.pdf" and identifier "1234", the scratch file is "/data/~1234_out.pdf.tmp". It
    // sits beside the target, so the rename stays within one directory.
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + QLatin1Char('~') + dataLinkIdentifier()
        + QLatin1Char('_') + target.fileName() + QStringLiteral(".tmp");
}

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw UserError(QStringLiteral("Cannot write the file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}
} // namespace

void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &write)
{
    const QString scratchPath = scratchPathFor(path);
    QFile scratch(scratchPath);
    if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(path, scratch.errorString());
    try {
        write(scratch);
        // The error state is checked as well as the flush, so a write that failed inside the
        // callback is also reported.
        if (!scratch.flush() || scratch.error() != QFileDevice::NoError)
            cannotWrite(path, scratch.errorString());
        scratch.close();
        // Replaces an existing file in one step.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(scratchPath).toStdString(),
                                QFile::encodeName(path).toStdString(), error);
        if (error)
            cannotWrite(path, QString::fromStdString(error.message()));
    } catch (...) {
        scratch.close();
        QFile::remove(scratchPath);
        throw;
    }
}

} // namespace quorin::report
