/*
 * Scans SQL one character at a time, copying quoted strings and comments unchanged and replacing
 * each ":name" with "?" while recording the names. For "A = :COD AND B = :cod" the result is "A =
 * ? AND B = ?", with occurrences COD and cod, and names COD only.
 */
#include "platform/data/NamedSql.h"

namespace quorin::data {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past the quoted text or comment that starts at i, or i when none does.
qsizetype skipQuotedOrComment(const QString &sql, qsizetype i)
{
    const QChar c = sql.at(i);
    const qsizetype n = sql.size();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql.at(j) == c) {
                // A doubled quote is an escaped quote and does not end the text.
                if (j + 1 < n && sql.at(j + 1) == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unclosed quote takes the rest of the text.
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        // The newline itself is not skipped; the main loop copies it as an ordinary character.
        return end < 0 ? n : end;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

NamedSql NamedSql::parse(const QString &sql)
{
    NamedSql out;
    // A placeholder is at least two characters and becomes one, so the output never grows past the
    // input's size.
    out.positional.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.positional += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        // A colon counts only when a letter or underscore follows it, so ":1" or a lone colon
        // stays as text.
        if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            out.positional += QLatin1Char('?');
            out.occurrences << name;
            bool known = false;
            for (const QString &existing : std::as_const(out.names))
                known = known || existing.compare(name, Qt::CaseInsensitive) == 0;
            if (!known)
                out.names << name;
            i = j;
            continue;
        }
        out.positional += c;
        ++i;
    }
    return out;
}

} // namespace quorin::data
