#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quorin {
class WholeFile;
}

namespace quorin::sped {

// The file's lines as they are written: "|REG|field|...|" in Windows-1252 with CR LF,
// counted per register, per block and in total for the closing registers.
class SpedLines
{
public:
    explicit SpedLines(WholeFile &file);

    // Throws UserError when the disk refuses the bytes.
    void write(const QString &reg, const QStringList &fields);
    void flush();

    int count(const QString &reg) const { return m_perRegister.value(reg); }
    int blockLines(QChar block) const { return m_perBlock.value(block); }
    int total() const { return m_total; }

private:
    WholeFile &m_file;
    QByteArray m_buffer;
    QHash<QString, int> m_perRegister;
    QHash<QChar, int> m_perBlock;
    int m_total = 0;
};

} // namespace quorin::sped
