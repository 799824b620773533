#include "fiscal/sped/SpedLines.h"

#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/Windows1252.h"

#include <QFileDevice>
#include <QIODevice>

namespace quorin::sped {

namespace {
constexpr qsizetype FlushSize = 256 * 1024;
}

SpedLines::SpedLines(QIODevice &device)
    : m_device(device)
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
    ++m_perBlock[reg.at(0)];
    ++m_total;
    if (m_buffer.size() >= FlushSize)
        flush();
}

void SpedLines::flush()
{
    // A write the disk takes only in part sets no error; the write of the rest fails
    // with the system's reason (a full disk, a file size limit).
    qsizetype written = 0;
    while (written < m_buffer.size()) {
        const qint64 n = m_device.write(m_buffer.constData() + written, m_buffer.size() - written);
        if (n <= 0) {
            const auto *file = qobject_cast<QFileDevice *>(&m_device);
            throw UserError(QStringLiteral("Erro de gravação em %1: %2")
                                .arg(file ? file->fileName() : QString(),
                                     file ? fileErrorText(*file) : m_device.errorString()));
        }
        written += n;
    }
    m_buffer.clear();
}

} // namespace quorin::sped
