/*
 * Turns system error numbers into Portuguese reasons and finds error numbers again from English
 * library texts. systemErrorText looks the number up in a fixed table and otherwise falls back to
 * the number with Qt's text. Error codes of the generic or system category go through the same
 * table, and other categories keep their own message. The reverse lookup tries each number from 1
 * to 200 and compares the given text with what strerror_r or qt_error_string says for it, so only
 * an exact wording matches.
 */
#include "platform/core/SystemErrorText.h"

#include <QFileDevice>
#include <cerrno>
#include <cstring>

namespace quorin {

namespace {

struct Reason {
    int errorNumber;
    const char *text;
};

// Every reason a file written to a folder of the clerk's, or to a fixed one, can meet.
constexpr Reason Reasons[] = {
    {EACCES, "Permissão negada"},
    {EPERM, "Operação não permitida"},
    {EROFS, "O disco ou a pasta é somente leitura"},
    {ENOSPC, "Não há mais espaço no dispositivo"},
    {EDQUOT, "A cota de disco do usuário acabou"},
    {EFBIG, "O arquivo passou do tamanho máximo permitido"},
    {ENOTDIR, "Um nome do caminho é um arquivo, não uma pasta"},
    {EEXIST, "Já existe um arquivo com esse nome"},
    {EISDIR, "O caminho é uma pasta, não um arquivo"},
    {ENOENT, "Arquivo ou pasta não encontrado"},
    {ENAMETOOLONG, "Nome de arquivo longo demais"},
    {ELOOP, "Atalhos demais no caminho"},
    {EIO, "Erro de leitura ou gravação no dispositivo"},
    {EBUSY, "O dispositivo ou o arquivo está em uso"},
    {ETXTBSY, "O arquivo está em uso"},
    {EMFILE, "Arquivos abertos demais neste programa"},
    {ENFILE, "Arquivos abertos demais no sistema"},
};

// Above every error number the system defines.
constexpr int LastErrorNumber = 200;

} // namespace

QString systemErrorText(int errorNumber)
{
    for (const Reason &reason : Reasons) {
        if (reason.errorNumber == errorNumber)
            return QString::fromUtf8(reason.text);
    }
    // A number missing from the table shows as the number followed by Qt's text in parentheses.
    return QStringLiteral("Erro do sistema nº %1 (%2)").arg(errorNumber).arg(qt_error_string(errorNumber));
}

QString systemErrorText(const std::error_code &error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemErrorText(error.value());
    return QString::fromStdString(error.message());
}

namespace {

// The error number that words(number) gives as text; 0 when none does.
template <typename Words>
int errorNumberWorded(const QString &text, Words words)
{
    // The search stops at the first match, so when two numbers share a text the lower one is
    // returned; 0 is never tried and so means no match.
    for (int errorNumber = 1; errorNumber <= LastErrorNumber; ++errorNumber) {
        if (words(errorNumber) == text)
            return errorNumber;
    }
    return 0;
}

} // namespace

int systemErrorNumber(const QString &libraryText)
{
    return errorNumberWorded(libraryText, [](int errorNumber) {
        char buffer[256];
        // The library text is read in the local 8-bit encoding before it is compared.
        return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
    });
}

QString fileErrorText(const QFileDevice &file)
{
    const QString text = file.errorString();
    const int errorNumber = errorNumberWorded(text, qt_error_string);
    // A text that matches no number, such as a message of Qt's own, is returned unchanged.
    return errorNumber ? systemErrorText(errorNumber) : text;
}

} // namespace quorin
