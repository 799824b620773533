/*
 * Creates and reads the installation key file, and words the errors about it. The file holds a
 * 32-byte secret as 64 hex characters and a newline. create draws the bytes from the system random
 * source and writes them with writePrivateFile. read checks that the file exists and opens, then
 * validates the hex text strictly. Each kind of failure throws UserError naming the absolute path
 * in quotes. The two text functions only build messages for callers to show.
 */
#include "platform/access/InstallationKey.h"

#include "platform/core/AbortError.h"
#include "platform/core/PrivateFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace quorin::access {

namespace {

constexpr int kSecretBytes = 32;

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QFileInfo(path).absoluteFilePath() + QLatin1Char('"');
}

} // namespace

QString InstallationKey::fileBeside(const QString &settingsFile)
{
    return QFileInfo(settingsFile).absolutePath() + QStringLiteral("/quorin.key");
}

QByteArray InstallationKey::create(const QString &path)
{
    // Eight 32-bit words give exactly the 32 bytes of the secret.
    quint32 random[kSecretBytes / 4];
    QRandomGenerator::system()->fillRange(random);
    const QByteArray secret(reinterpret_cast<const char *>(random), kSecretBytes);
    // The file holds the hex form so it stays printable; a failed write throws, and no secret is
    // returned.
    if (!writePrivateFile(path, secret.toHex() + '\n'))
        throw UserError(QStringLiteral("Não foi possível gravar o arquivo de chave de acesso %1.")
                            .arg(quoted(path)));
    return secret;
}

QByteArray InstallationKey::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw UserError(QStringLiteral("O arquivo de chave de acesso %1 não foi encontrado. "
                                       "Copie-o da estação em que o banco de dados foi criado.")
                            .arg(quoted(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Não foi possível ler o arquivo de chave de acesso %1.")
                            .arg(quoted(path)));
    // Reads at most 128 bytes, twice the length of valid text, so a large or wrong file is never
    // loaded whole; trimmed drops the trailing newline.
    const QByteArray text = file.read(kSecretBytes * 4).trimmed();
    const auto secret = QByteArray::fromHex(text);
    // The key is valid only when exactly 64 characters remain and they decode back to the same
    // text in lowercase. fromHex skips characters that are not hex digits, so a 'z' in place of
    // one digit yields 31 bytes, whose hex no longer matches. Uppercase digits pass because of
    // toLower.
    if (text.size() != kSecretBytes * 2 || secret.toHex() != text.toLower())
        throw UserError(QStringLiteral("O arquivo de chave de acesso %1 está danificado.")
                            .arg(quoted(path)));
    return secret;
}

QString InstallationKey::foreignKeyText(const QString &path)
{
    return QStringLiteral("O arquivo de chave de acesso %1 não pertence a este banco de dados: "
                          "nenhum usuário dele foi gravado com esta chave. Copie o arquivo da "
                          "estação em que o banco de dados foi criado.")
        .arg(quoted(path));
}

QString InstallationKey::noUsersText(const QString &path, const QString &recoveryCommand)
{
    return QStringLiteral("Não há usuários cadastrados neste banco de dados: ninguém pode entrar. "
                          "Quem guarda o arquivo de chave de acesso %1 recria o usuário inicial "
                          "com o comando %2.")
        .arg(quoted(path), recoveryCommand);
}

} // namespace quorin::access
