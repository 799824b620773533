#pragma once

#include <QString>
#include <QStringList>

namespace quorin::data {

// An SQL text with named placeholders (":COD_EMP") turned into positional ones.
// A name used at several places is one parameter; every place is bound to it.
// Text in quotes and comments is left alone.
struct NamedSql {
    QString positional;     // the text with "?" in place of each placeholder
    QStringList occurrences; // the name at each "?", in order
    QStringList names;       // each name once, in order of first use (case kept)

    static NamedSql parse(const QString &sql);
};

} // namespace quorin::data
