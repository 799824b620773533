/*
 * Loads report statements from resources and splices in a shared piece wherever a {{NAME}}
 * placeholder stands, including placeholders that the pieces themselves bring in.
 */
#include "commercial/reportdata/ReportSql.h"

#include "platform/core/AbortError.h"

#include <QFile>
#include <QRegularExpression>

namespace reportdata {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw quorin::UserError(QStringLiteral("The statement %1 is missing.").arg(path));
    return QString::fromUtf8(file.readAll());
}

// A shared piece without its comment lines, so that it can stand inside a line.
QString sharedPiece(const QString &name)
{
    QStringList lines = readResource(QStringLiteral(":/reportdata/sql/shared/%1.sql").arg(name)).split('\n');
    // Only whole lines that start with "--" are dropped, because a comment spliced in mid-line
    // would swallow the text after the placeholder.
    lines.removeIf([](const QString &line) { return line.isEmpty() || line.startsWith(QLatin1String("--")); });
    return lines.join('\n');
}

} // namespace

QString expandSharedPieces(const QString &text)
{
    QString sql = text;
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    // Each pass searches again from the start, so a piece's own placeholders are found after it is
    // spliced in.
    for (auto match = placeholder.match(sql); match.hasMatch(); match = placeholder.match(sql))
        sql.replace(match.capturedStart(), match.capturedLength(), sharedPiece(match.captured(1)));
    return sql;
}

QString reportStatement(const QString &dataSet)
{
    return expandSharedPieces(readResource(QStringLiteral(":/reportdata/sql/%1.sql").arg(dataSet)));
}

} // namespace reportdata
