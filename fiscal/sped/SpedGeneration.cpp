#include "fiscal/sped/SpedGeneration.h"

#include "fiscal/sped/SpedChains.h"
#include "fiscal/sped/SpedChecks.h"
#include "fiscal/sped/SpedIdentification.h"
#include "fiscal/sped/SpedWriter.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/WholeFile.h"
#include "platform/core/WindowsPath.h"
#include "shell/unt_auxiliar.h"

#include <QFileInfo>

#include <cerrno>
#include <filesystem>

namespace quorin::sped {

SpedGeneration::SpedGeneration(const QSqlDatabase &database, Notice notice)
    : m_database(database), m_notice(std::move(notice))
{
}

QString SpedGeneration::fileName(const QDate &dtInicial)
{
    const QString digits = somente_numeros(br::date(dtInicial));
    return QStringLiteral("c:\\SPED\\") + digits.mid(2, 2) + QLatin1Char('_') + digits.mid(4, 4)
        + QStringLiteral(".txt");
}

QString SpedGeneration::run(const SpedOptions &options) const
{
    const SpedIdentification identification = SpedIdentification::load();

    const SpedChains chains(m_database, m_notice);
    const SpedData data = chains.open(options);
    checks::participants(data);
    checks::packagings(options, data, chains.stockWithoutPackaging(options.dtFinal),
                       options.blocoH ? chains.stockWithoutPackaging(options.dtInventario) : RowSet());

    // Every failure names the reason the system gives (no permission, a full disk).
    const QString folderPath = mapWindowsPath(folder());
    std::error_code folderError;
    std::filesystem::create_directories(folderPath.toStdString(), folderError);
    // A file under the folder's own name is said as such, not as a path through a file.
    if (folderError == std::errc::not_a_directory && QFileInfo(folderPath).isFile())
        folderError = std::make_error_code(std::errc::file_exists);
    if (folderError)
        throw UserError(QStringLiteral("Não foi possível criar a pasta %1: %2")
                            .arg(folderPath, systemErrorText(folderError)));
    const QString path = mapWindowsPath(fileName(options.dtInicial));
    // The new file takes the older one's place only once whole: a run refused while
    // writing leaves the older file as it was. A folder under the file's name is
    // never replaced.
    if (QFileInfo(path).isDir())
        throw UserError(QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(path, systemErrorText(EISDIR)));
    WholeFile file(path);
    if (!file.open())
        throw UserError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, file.reason()));
    SpedWriter(identification, m_notice).write(options, data, file);
    if (!file.commit())
        throw UserError(QStringLiteral("Erro de gravação em %1: %2").arg(path, file.reason()));
    return path;
}

} // namespace quorin::sped
