#include "platform/data/DatabaseError.h"

#include "platform/core/Windows1252.h"
#include "platform/data/Decimal.h"

#include <QHash>
#include <QRegularExpression>

namespace quorin::data {

namespace {

// The first character of text that Windows-1252, the database's character set, lacks.
QString characterOutsideCodePage(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2);
        if (c.isSurrogate() || (c != QLatin1Char('?') && toWindows1252(c) == '?'))
            return QString(c);
    }
    return {};
}

QString untranslatableText(const QVariantList &values)
{
    for (const QVariant &value : values) {
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        const QString character = characterOutsideCodePage(text);
        if (!character.isEmpty())
            return QStringLiteral("O texto \"%1\" tem o caractere \"%2\", que o banco de dados não guarda.")
                .arg(text, character);
    }
    return QStringLiteral("Um dos textos tem um caractere que o banco de dados não guarda.");
}

// The database user that the settings name lacks a permission ("de leitura na tabela X").
QString permissionText(const QString &which)
{
    return QStringLiteral("O usuário do banco de dados (User_Name de dbxconnections.ini) não tem "
                          "permissão %1. Peça essa permissão ao administrador do banco de dados, "
                          "ou informe outro usuário.")
        .arg(which);
}

// From "no permission for SELECT access to TABLE X": "de leitura na tabela X".
QString deniedAccess(const QRegularExpressionMatch &denied)
{
    static const QHash<QString, QString> kinds{
        {QStringLiteral("SELECT"), QStringLiteral("leitura")},
        {QStringLiteral("INSERT"), QStringLiteral("inclusão")},
        {QStringLiteral("UPDATE"), QStringLiteral("alteração")},
        {QStringLiteral("DELETE"), QStringLiteral("exclusão")},
        {QStringLiteral("USAGE"), QStringLiteral("uso")},
    };
    static const QHash<QString, QString> objects{
        {QStringLiteral("TABLE"), QStringLiteral("na tabela")}, // views too
        {QStringLiteral("GENERATOR"), QStringLiteral("no gerador")},
    };
    const QString kind = denied.captured(1);
    const QString object = denied.captured(2);
    return QStringLiteral("de %1 %2 %3")
        .arg(kinds.value(kind, kind), objects.value(object, object), denied.captured(3));
}

// "exception 5 - EXC_NAME - the message - At procedure 'P' line: 12, col: 9", the
// stack one frame a line ("At trigger 'T' ...", "At block ..."): the message alone.
QString userExceptionMessage(const QString &text)
{
    static const QRegularExpression raised(
        QStringLiteral("^exception \\d+ - \\S+ - (.*?)"
                       "(?: - At (?:\\w+ '[^']*'|block) line: \\d+, col: \\d+"
                       "(?:\\nAt (?:\\w+ '[^']*'|block) line: \\d+, col: \\d+)*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = raised.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// A number or text beyond what its column or the calculation holds; empty for any
// other error.
QString beyondLimitText(const QString &text)
{
    static const QRegularExpression truncated(
        QStringLiteral("string right truncation - expected length (\\d+), actual (\\d+)"));
    if (const QRegularExpressionMatch match = truncated.match(text); match.hasMatch())
        return QStringLiteral("Um texto tem %1 caracteres, mais do que os %2 que o banco de dados guarda nesse campo.")
            .arg(match.captured(2), match.captured(1));
    if (text.contains(QLatin1String("numeric value is out of range")) || text.startsWith(QLatin1String("Integer overflow")))
        return numberBeyondLimitText();
    return {};
}

// Firebird reports a write that met another station's write of the same row as a
// deadlock ("update conflicts with concurrent update"), or as a lock conflict when the
// transaction does not wait; the engine's text stays below for whoever looks after the
// installation.
QString conflictText(const QString &text)
{
    static const QRegularExpression conflict(QStringLiteral(
        "^(?:deadlock|lock conflict on no wait transaction|lock time-out on wait transaction)\\b"));
    if (!conflict.match(text).hasMatch())
        return {};
    return QStringLiteral("Outra estação alterou o mesmo registro ao mesmo tempo; nada foi gravado. ")
        + searchAgainText() + QLatin1Char('\n') + text;
}

// 'violation of PRIMARY or UNIQUE KEY constraint "PK_T" on table "T" - Problematic key
// value is ("A" = 1, "B" = 'x')': the table and the values, as the clerk typed them.
QString repeatedKeyText(const QRegularExpressionMatch &violation)
{
    static const QRegularExpression quotedColumn(QStringLiteral("(^|, )\"([^\"]+)\" = "));
    QString where;
    if (const QString table = violation.captured(2); !table.isEmpty())
        where += QStringLiteral(" em ") + table;
    if (QString values = violation.captured(3); !values.isEmpty())
        where += QStringLiteral(" (%1)").arg(values.replace(quotedColumn, QStringLiteral("\\1\\2 = ")));
    return QStringLiteral("Esse registro já existe%1; nada foi gravado.").arg(where);
}

} // namespace

QString searchAgainText()
{
    return QStringLiteral("Pesquise o registro novamente e repita a operação.");
}

DatabaseError DatabaseError::from(const QSqlError &error, const QVariantList &values)
{
    const QString text = error.databaseText().trimmed();
    if (text.contains(QLatin1String("Cannot transliterate character between character sets")))
        return DatabaseError(untranslatableText(values));
    static const QRegularExpression denied(
        QStringLiteral("no permission for (\\w+) access to (\\w+) (\\S+)"));
    if (const QRegularExpressionMatch match = denied.match(text); match.hasMatch())
        return DatabaseError(permissionText(deniedAccess(match)));
    static const QRegularExpression structure(
        QStringLiteral("- (.+) failed - There is no privilege for this operation"));
    if (const QRegularExpressionMatch match = structure.match(text); match.hasMatch())
        return DatabaseError(permissionText(
            QStringLiteral("para alterar a estrutura do banco de dados (%1)").arg(match.captured(1))));
    if (const QString message = userExceptionMessage(text); !message.isEmpty())
        return DatabaseError(message);
    if (const QString message = beyondLimitText(text); !message.isEmpty())
        return DatabaseError(message);
    if (const QString message = conflictText(text); !message.isEmpty()) {
        DatabaseError conflict(message);
        conflict.m_saysNothingSaved = true;
        return conflict;
    }
    static const QRegularExpression keyViolation(
        QStringLiteral("^violation of PRIMARY or UNIQUE KEY constraint \"([^\"]+)\"(?: on table \"([^\"]+)\")?"
                       "(?: - Problematic key value is \\((.*)\\))?"));
    if (const QRegularExpressionMatch match = keyViolation.match(text); match.hasMatch()) {
        DatabaseError repeated(repeatedKeyText(match));
        repeated.m_violatedKey = match.captured(1);
        repeated.m_saysNothingSaved = true;
        return repeated;
    }
    return DatabaseError(text.isEmpty() ? error.text() : text);
}

DatabaseError DatabaseError::fromSave(const QSqlError &error, const QVariantList &values)
{
    DatabaseError said = from(error, values);
    if (said.m_saysNothingSaved)
        return said;
    return DatabaseError(QStringLiteral("Erro no banco de dados; nada foi alterado.\n\n") + said.text());
}

} // namespace quorin::data
