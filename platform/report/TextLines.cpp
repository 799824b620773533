/*
 * Measures text one character at a time with textWidth to cut or wrap it to a width, allowing a
 * small tolerance so rounding does not drop a character that fits. fitLine flattens everything
 * onto one line and cuts the end; wrapLines keeps paragraph breaks and fills lines word by word.
 */
#include "platform/report/TextLines.h"

namespace quorin::report {

namespace {

constexpr double kTolerance = 0.01;

// How many characters from the start fit into the width.
qsizetype fittingLength(const QString &text, const FontSpec &font, double width)
{
    double used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        used += textWidth(font, QString(text.at(i)));
        if (used > width + kTolerance)
            return i;
    }
    return text.size();
}

} // namespace

QString fitLine(const QString &text, const FontSpec &font, double width)
{
    QString line = text;
    // Carriage returns vanish and line feeds become blanks, so "a\r\nb" becomes "a b".
    line.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (width <= 0 || textWidth(font, line) <= width + kTolerance)
        return line;
    return line.left(fittingLength(line, font, width));
}

QStringList wrapLines(const QString &text, const FontSpec &font, double width)
{
    if (width <= 0)
        return {fitLine(text, font, width)};
    QStringList lines;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString &paragraph : plain.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (textWidth(font, candidate) <= width + kTolerance) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            while (textWidth(font, word) > width + kTolerance) {
                // At least one character per piece, so a word whose single characters are wider
                // than the line still makes progress.
                const qsizetype n = std::max<qsizetype>(1, fittingLength(word, font, width));
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        // Each paragraph adds its last line, so an empty paragraph gives an empty line.
        lines << line;
    }
    return lines;
}

} // namespace quorin::report
