/*
 * Encodes each register line as "|REG|fields|" in Windows-1252 with CR LF into a byte buffer and
 * counts it per register, per block and in total. The buffer goes to the file once it reaches 256
 * KiB, and bytes below that stay buffered until flush is called.
 */
#include "fiscal/sped/SpedLines.h"

#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "platform/core/WholeFile.h"
#include "platform/core/Windows1252.h"

namespace quorin::sped {

namespace {
constexpr qsizetype FlushSize = 256 * 1024;
}

SpedLines::SpedLines(WholeFile &file)
    : m_file(file)
{
    m_buffer.reserve(FlushSize + 4096);
}

void SpedLines::write(const QString &reg, const QStringList &fields)
{
    QString line = QLatin1Char('|') + reg + QLatin1Char('|');
    for (const QString &f : fields) {
        line += f;
        line += QLatin1Char('|');
    }
    m_buffer += quorin::toWindows1252(line);
    m_buffer += "\r\n";
    ++m_perRegister[reg];
    // The block is the register's first character, so "C170" counts under 'C'.
    ++m_perBlock[reg.at(0)];
    ++m_total;
    if (m_buffer.size() >= FlushSize)
        flush();
}

void SpedLines::flush()
{
    if (!m_file.write(m_buffer))
        throw UserError(QStringLiteral("Erro de gravação em %1: %2").arg(m_file.path(), m_file.reason()));
    m_buffer.clear();
}

} // namespace quorin::sped
