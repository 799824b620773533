/*
 * Splits a text item's template into an ordered list of parts, which are runs of literal text and
 * parsed placeholders. parse reads the characters once. It collects literal characters and hands
 * the body of each brace pair to placeholder. placeholder chooses a keyword kind, a param: or sum:
 * prefix, or a field with an optional connection, and splits off the mask after the first '|'.
 * Malformed input throws std::invalid_argument with the reason. parameterText and countText then
 * use a part's mask to turn a parameter value or a row count into text.
 */
#include "platform/report/TextTemplate.h"

#include <QStringList>

#include <stdexcept>

namespace quorin::report {

namespace {

using Kind = TemplatePart::Kind;

struct Keyword {
    const char *word;
    Kind kind;
};

// Keywords are compared exactly after trimming, and before the prefixes, so "{page}" always means
// the page number and never a field called page.
const Keyword kKeywords[] = {
    {"page", Kind::Page}, {"pages", Kind::PageCount}, {"date", Kind::Date},
    {"time", Kind::Time}, {"count", Kind::Count},
};

TemplatePart placeholder(const QString &inside)
{
    TemplatePart part;
    QString body = inside.trimmed();
    // Only the first '|' splits the body from the mask. The mask keeps any later '|' and is not
    // trimmed: "{ sum:TOTAL | 0.00}" gives body "sum:TOTAL" and mask " 0.00".
    const int bar = int(body.indexOf(QLatin1Char('|')));
    if (bar >= 0) {
        part.mask = body.mid(bar + 1);
        body = body.left(bar).trimmed();
    }
    for (const Keyword &keyword : kKeywords) {
        if (body == QLatin1String(keyword.word)) {
            part.kind = keyword.kind;
            // A count's mask must hold exactly one ';'. "linha;linhas" passes, while "linhas" or
            // "a;b;c" throws. An empty mask is allowed and prints the bare number.
            if (part.kind == Kind::Count && !part.mask.isEmpty() && part.mask.count(QLatin1Char(';')) != 1)
                throw std::invalid_argument("a count's words are singular;plural in {" + inside.toStdString() + "}");
            return part;
        }
    }
    if (body.startsWith(QLatin1String("param:"))) {
        part.kind = Kind::Parameter;
        part.text = body.mid(6).trimmed();
    } else if (body.startsWith(QLatin1String("sum:"))) {
        part.kind = Kind::Sum;
        part.text = body.mid(4).trimmed();
    } else {
        part.kind = Kind::Field;
        // The first dot separates connection from field. "Cliente.NOME" gives connection "Cliente"
        // and text "NOME", and "A.B.C" gives connection "A" and text "B.C".
        const int dot = int(body.indexOf(QLatin1Char('.')));
        part.text = dot < 0 ? body : body.mid(dot + 1);
        part.connection = dot < 0 ? QString() : body.left(dot);
    }
    // Keyword parts returned earlier, so only names are checked here. "{}", "{param:}" and
    // "{Cliente.}" all throw.
    if (part.text.isEmpty())
        throw std::invalid_argument("empty placeholder {" + inside.toStdString() + "}");
    // Every ';'-separated entry needs an '='. "S=Sim;N=Não" passes, but a trailing ';' leaves an
    // empty entry and throws. parameterText relies on this check.
    if (part.kind == Kind::Parameter && !part.mask.isEmpty()) {
        for (const QString &pair : part.mask.split(QLatin1Char(';')))
            if (!pair.contains(QLatin1Char('=')))
                throw std::invalid_argument("parameter value without '=' in {" + inside.toStdString() + "}");
    }
    return part;
}

} // namespace

// Returns the text of the first entry whose trimmed key equals the trimmed value, without trimming
// that text. Unlisted values print unchanged. With "S=Sim;=Nenhum", "S" prints "Sim" and an empty
// value prints "Nenhum".
QString TemplatePart::parameterText(const QString &value) const
{
    if (mask.isEmpty())
        return value;
    for (const QString &pair : mask.split(QLatin1Char(';'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (pair.left(equals).trimmed() == value.trimmed())
            return pair.mid(equals + 1);
    }
    return value;
}

QString TemplatePart::countText(qint64 count) const
{
    if (mask.isEmpty())
        return QString::number(count);
    // Only exactly 1 takes the first word. Zero and negatives take the second, so with
    // "linha;linhas" a count of 0 prints "0 linhas".
    const int form = count == 1 ? 0 : 1;
    return QStringLiteral("%1 %2").arg(count).arg(mask.section(QLatin1Char(';'), form, form));
}

TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate result;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            result.m_parts.push_back({Kind::Literal, literal, {}, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled brace becomes one literal brace, and the index skips its twin: "{{x}}" is the
        // literal "{x}".
        const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && doubled) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            // The placeholder ends at the first '}' after the '{', so placeholders cannot nest.
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                throw std::invalid_argument("a '{' without its '}'");
            // Flushing before each placeholder keeps the parts in text order. Adjacent literal
            // characters merge into one Literal part.
            flushLiteral();
            result.m_parts.push_back(placeholder(text.mid(i + 1, close - i - 1)));
            i = close;
        } else if (c == QLatin1Char('}')) {
            throw std::invalid_argument("a '}' without its '{'");
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return result;
}

// Returns true if any part has the kind, and false for a template with no parts.
bool TextTemplate::uses(TemplatePart::Kind kind) const
{
    for (const TemplatePart &part : m_parts) {
        if (part.kind == kind)
            return true;
    }
    return false;
}

} // namespace quorin::report
