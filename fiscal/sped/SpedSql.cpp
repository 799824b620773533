/*
 * Loads a statement from the application's resources, splices in every {{piece}} it names, and
 * then removes "--" comments that lie outside quoted text.
 */
#include "fiscal/sped/SpedSql.h"

#include "platform/core/AbortError.h"

#include <QFile>
#include <QRegularExpression>

namespace quorin::sped {

namespace {

QString resource(const QString &name)
{
    // "sped/regK200" opens ":/fiscal/sql/sped/regK200.sql".
    QFile file(QStringLiteral(":/fiscal/sql/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("SQL file '%1' not found").arg(name));
    return QString::fromUtf8(file.readAll());
}

// The statement without its "--" comments: the driver's placeholder scan would read
// an apostrophe in a comment as the start of a quoted text.
QString withoutComments(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Each apostrophe toggles the state, so a doubled apostrophe inside text ends the quoted
        // text and reopens it, leaving it quoted.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            // The scan stops on the newline. The newline is kept so the following text stays on
            // its own line, and continue then steps past it.
            if (i < sql.size())
                out += QLatin1Char('\n');
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString sqlText(const QString &name)
{
    static const QRegularExpression piece(QStringLiteral("\\{\\{([A-Za-z0-9_/]+)\\}\\}"));
    QString text = resource(name);
    // Each search starts again at the beginning, so pieces named inside a spliced piece are
    // expanded too.
    for (auto match = piece.match(text); match.hasMatch(); match = piece.match(text))
        text.replace(match.capturedStart(), match.capturedLength(), resource(match.captured(1)));
    return withoutComments(text);
}

} // namespace quorin::sped
