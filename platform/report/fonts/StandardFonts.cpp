/*
 * Maps a FontSpec to one of twelve standard faces in fonts_data::kFaces and measures text with
 * that face's metrics. Faces come four per family: regular, bold, italic, then bold italic.
 * Characters become WinAnsi bytes, which index the width table from code 32. All metrics, kept in
 * thousandths of the size, are scaled by the point size.
 */
#include "platform/report/fonts/StandardFonts.h"

#include "platform/core/Windows1252.h"

namespace quorin::report {

int faceIndex(const FontSpec &font)
{
    // Family index times four plus bold and italic bits: Times bold is 1 × 4 + 1 = 5.
    return int(font.family) * 4 + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
}

const char *baseFontName(int face)
{
    return fonts_data::kFaces[face].baseFont;
}

unsigned char toWinAnsi(QChar c)
{
    // The fonts have no glyphs for the control characters.
    const unsigned char byte = toWindows1252(c);
    // Mapping control bytes to '?' also keeps the width index byte - 32 from going negative.
    return byte < 0x20 ? '?' : byte;
}

QByteArray toWinAnsi(const QString &text)
{
    QByteArray out;
    // One byte per QChar, so each half of a surrogate pair becomes its own byte.
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(toWinAnsi(text.at(i)));
    return out;
}

double textWidth(const FontSpec &font, const QString &text)
{
    const auto &face = fonts_data::kFaces[faceIndex(font)];
    long units = 0;
    for (QChar c : text)
        units += face.widths[toWinAnsi(c) - 32];
    // A glyph width of 500 units at 9 pt is 4.5 pt.
    return units * font.size / 1000.0;
}

double ascent(const FontSpec &font)
{
    return fonts_data::kFaces[faceIndex(font)].ascender * font.size / 1000.0;
}

double descent(const FontSpec &font)
{
    return -fonts_data::kFaces[faceIndex(font)].descender * font.size / 1000.0;
}

double lineHeight(const FontSpec &font)
{
    // A fixed 1.2 times the size, not derived from ascender and descender: 10 pt gives 12 pt.
    return font.size * 1.2;
}

QString previewFamily(FontFamily family)
{
    switch (family) {
    case FontFamily::Times: return QStringLiteral("Nimbus Roman");
    case FontFamily::Courier: return QStringLiteral("Nimbus Mono PS");
    case FontFamily::Helvetica: break;
    }
    return QStringLiteral("Nimbus Sans");
}

} // namespace quorin::report
