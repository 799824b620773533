#pragma once

#include <QByteArray>
#include <QString>

namespace quorin::report {

// The three families of the standard PDF fonts; every output prints with them, the
// preview with their metric-compatible Nimbus faces.
enum class FontFamily { Helvetica, Times, Courier };

struct FontSpec {
    FontFamily family = FontFamily::Helvetica;
    double size = 9; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec &) const = default;
};

namespace fonts_data {
struct FaceMetrics {
    const char *baseFont;
    int ascender;  // 1/1000 of the size, above the baseline
    int descender; // 1/1000 of the size, negative
    unsigned short widths[224]; // WinAnsi codes 32 to 255
};
extern const FaceMetrics kFaces[12];
} // namespace fonts_data

// Index 0..11 of the face among the twelve text faces of the standard fonts.
int faceIndex(const FontSpec &font);
const char *baseFontName(int face); // "Helvetica-Bold"

// WinAnsi (Windows-1252) byte of a character; '?' when the code page lacks it.
unsigned char toWinAnsi(QChar c);
QByteArray toWinAnsi(const QString &text);

// Width of the text in points, from the compiled-in glyph widths.
double textWidth(const FontSpec &font, const QString &text);
double ascent(const FontSpec &font);  // points above the baseline
double descent(const FontSpec &font); // points below the baseline, positive
double lineHeight(const FontSpec &font);

// The family the preview draws with ("Nimbus Sans").
QString previewFamily(FontFamily family);

} // namespace quorin::report
