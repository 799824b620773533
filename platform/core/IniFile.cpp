/*
 * Reads INI text into an ordered list of sections, each an ordered list of key and value pairs,
 * and answers lookups by a linear search that ignores case. load reads the whole file and decodes
 * it line by line, falling back for each line from UTF-8 to Windows-1252, or to Latin-1. parse
 * trims the lines, skips blank lines and ';' comments, and adds each key=value line to the latest
 * section header.
 */
#include "platform/core/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace quorin {

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty IniFile, the same as a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(decode(file.readAll()));
}

QString IniFile::decode(const QByteArray &bytes)
{
    // Line by line: an editor that saved one line in the ANSI code page (a pasted
    // comment, a stray byte) garbles at most that line of a UTF-8 file.
    QStringDecoder windows1252("windows-1252");
    QString text;
    text.reserve(bytes.size());
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        // A fresh decoder for each line keeps an error on one line from marking the next. A line
        // with bad UTF-8 is decoded again whole as Windows-1252, or as Latin-1 when that codec is
        // not available.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8.decode(lines.at(i));
        if (!utf8.hasError())
            text += line;
        else
            text += windows1252.isValid() ? QString(windows1252.decode(lines.at(i))) : QString::fromLatin1(lines.at(i));
    }
    return text;
}

IniFile IniFile::parse(const QString &text)
{
    IniFile ini;
    Section *current = nullptr;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            ini.m_sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            // Appending may move earlier sections in memory, so current is taken again after each
            // append and is only used until the next header.
            current = &ini.m_sections.last();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Key lines before any header are skipped, and so are lines with no '=' or starting with
        // '=' (an empty key).
        if (!current || eq <= 0)
            continue;
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return ini;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    // When a section name repeats, the first one wins; value likewise returns the first key that
    // matches.
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

bool IniFile::hasSection(const QString &section) const
{
    return find(section) != nullptr;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    if (const Section *s = find(section)) {
        for (const Entry &e : s->entries) {
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
        }
    }
    return {};
}

QList<IniFile::Entry> IniFile::section(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->entries : QList<Entry>{};
}

} // namespace quorin
