/*
 * Splits a script into statements in one left-to-right pass: characters collect in current, and
 * flush turns each finished piece either into a statement with its starting line or, when the
 * piece is a SET TERM line, into the terminator used for the rest of the scan. Newlines are
 * counted everywhere, including inside quoted texts and block comments, so each statement keeps
 * the line of its first non-space character.
 */
#include "db/loader/SqlScript.h"

#include <QRegularExpression>

namespace quorin::db {

QList<ScriptStatement> splitScript(const QString &script)
{
    // Matched against a whole trimmed piece, so SET TERM counts only as a statement of its own,
    // ended by the old terminator: "SET TERM ^ ;" gives the piece "SET TERM ^" and the new
    // terminator "^".
    static const QRegularExpression setTerm(
        QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);

    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    QString current;
    int currentLine = 0;
    int line = 1;
    const int n = int(script.size());
    int i = 0;

    auto flush = [&] {
        const QString text = current.trimmed();
        if (!text.isEmpty()) {
            const auto m = setTerm.match(text);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                out.append({text, currentLine});
        }
        current.clear();
        currentLine = 0;
    };

    while (i < n) {
        const QChar c = script.at(i);
        // The scan stops on the newline without consuming it, so the main loop still counts that
        // line.
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const int end = int(script.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(QStringView(script).mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        // Comments are skipped before this point, so a statement's line is never that of a comment
        // above it.
        if (!c.isSpace() && current.trimmed().isEmpty())
            currentLine = line;
        // A doubled quote ('it''s') stays inside the text, and an unclosed quote runs to the end;
        // the text is copied whole so a terminator inside it does not split the statement.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int stop = qMin(j + 1, n);
            const QStringView quoted = QStringView(script).mid(i, stop - i);
            line += int(quoted.count(QLatin1Char('\n')));
            current += quoted;
            i = stop;
            continue;
        }
        // Tested only after comments and quotes, so "--;" or "';'" never ends a statement.
        if (QStringView(script).mid(i).startsWith(terminator)) {
            flush();
            i += int(terminator.size());
            continue;
        }
        if (c == QLatin1Char('\n'))
            ++line;
        current += c;
        ++i;
    }
    // The last piece needs no terminator.
    flush();
    return out;
}

} // namespace quorin::db
