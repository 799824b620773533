#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace quorin {

// A Windows INI file read as text: section and key names compare without case,
// values are kept as written (backslashes, commas and blanks inside included).
class IniFile
{
public:
    using Entry = QPair<QString, QString>;

    // Missing file: empty. Each line is read as UTF-8, or as Windows-1252 when it is
    // not valid UTF-8.
    static IniFile load(const QString &path);
    static IniFile parse(const QString &text);
    static QString decode(const QByteArray &bytes);

    bool hasSection(const QString &section) const;
    QString value(const QString &section, const QString &key) const; // empty when missing
    QList<Entry> section(const QString &section) const;            // in file order

private:
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section *find(const QString &section) const;
    QList<Section> m_sections;
};

} // namespace quorin
