/*
 * Splits a statement file into named texts: each "-- [name]" header starts an entry, and the lines
 * up to the next header become its trimmed text.
 */
#include "platform/data/SqlCatalog.h"

#include "platform/core/AbortError.h"

#include <QFile>
#include <QRegularExpression>

namespace quorin::data {

QHash<QString, QString> loadSqlCatalog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw UserError(QStringLiteral("Não foi possível ler as instruções SQL de %1").arg(path));
    static const QRegularExpression header(QStringLiteral("^--\\s*\\[([^\\]]+)\\]\\s*$"));
    QHash<QString, QString> statements;
    QString name;
    QString text;
    // Stores the text gathered for the current name; a later header with the same name replaces
    // the earlier entry.
    auto keep = [&] {
        if (!name.isEmpty())
            statements.insert(name, text.trimmed());
    };
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto match = header.match(line.trimmed());
        if (match.hasMatch()) {
            keep();
            name = match.captured(1).trimmed();
            text.clear();
        } else if (!name.isEmpty()) {
            text += line + QLatin1Char('\n');
        }
    }
    // The last statement has no header after it, so it is stored here.
    keep();
    return statements;
}

} // namespace quorin::data
