#pragma once

#include <QString>
#include <vector>

namespace quorin::report {

// The text of a layout's text item: literal text with placeholders in braces.
//   {FIELD} {FIELD|mask}        a field of the report's main connection
//   {Connection.FIELD|mask}     a field of another connection's current row
//   {param:NAME}                a report parameter's text
//   {param:NAME|V=TEXT;=TEXT}   the same, a listed value printed as its text ("=": empty)
//   {sum:FIELD|mask} {count}    total and row count of the band's scope
//   {count|linha;linhas}        the count followed by its word, singular for one
//   {page} {pages} {date} {time}
// "{{" and "}}" stand for the braces themselves.
struct TemplatePart {
    enum class Kind { Literal, Field, Parameter, Sum, Count, Page, PageCount, Date, Time };
    Kind kind = Kind::Literal;
    QString text;       // the literal, or the field or parameter name
    QString connection; // a field of another connection
    QString mask;       // display format; of a parameter, its named values; of a count, its words

    // The text a parameter's value prints as.
    QString parameterText(const QString &value) const;
    // The count with its word ("1 linha", "2 linhas"), or the bare number.
    QString countText(qint64 count) const;
};

class TextTemplate
{
public:
    // Throws std::invalid_argument with the reason when a placeholder does not read.
    static TextTemplate parse(const QString &text);

    const std::vector<TemplatePart> &parts() const { return m_parts; }
    bool uses(TemplatePart::Kind kind) const;

private:
    std::vector<TemplatePart> m_parts;
};

} // namespace quorin::report
