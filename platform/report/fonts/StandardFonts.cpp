#include "platform/report/fonts/StandardFonts.h"

namespace quorin::report {

int faceIndex(const FontSpec &font)
{
    return int(font.family) * 4 + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
}

const char *baseFontName(int face)
{
    return fonts_data::kFaces[face].baseFont;
}

unsigned char toWinAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (fonts_data::kWinAnsiHigh[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

QByteArray toWinAnsi(const QString &text)
{
    QByteArray out;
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
