/*
 * Turns a Document into RTF. An RtfPage visits each page's draw operations and appends text
 * frames, drawing objects and embedded pictures to a shared body, numbering colors in a map that
 * every page shares. writeRtf writes the header only once the body is done, because the color
 * table comes before the body but is known only after every operation has been seen. All positions
 * are page-relative points converted to twips.
 */
#include "platform/report/output/RtfWriter.h"

#include <QIODevice>
#include <cmath>
#include <map>

namespace quorin::report {

namespace {

// Twenty twips per point, rounded to nearest: 12.5 pt gives 250.
int twips(double points)
{
    return int(std::lround(points * 20));
}

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const unsigned char byte = toWinAnsi(c);
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(byte);
        } else if (byte == '?' && c != QLatin1Char('?')) {
            out += "\\u" + QByteArray::number(int(short(c.unicode()))) + '?';
        } else if (byte >= 0x80) {
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            out += char(byte);
        }
    }
    return out;
}

class RtfPage
{
public:
    RtfPage(QByteArray &out, std::map<QRgb, int> &colors) : m_out(out), m_colors(colors) {}

    void operator()(const TextOp &text)
    {
        // Each text is its own paragraph frame placed relative to the page, with no spacing. Its
        // top is the baseline less the ascent, and its width is the text width plus 2 points, so
        // 100 pt of text gives \absw2040. \fs is in half-points, so 10.5 pt gives 21. The family's
        // integer value picks the \f entry of writeRtf's font table.
        const double width = textWidth(text.font, text.text) + 2;
        m_out += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(text.x))
            + "\\posy" + QByteArray::number(twips(text.baseline - ascent(text.font)))
            + "\\absw" + QByteArray::number(twips(width)) + "\\sl0\\sa0\\sb0\\f"
            + QByteArray::number(int(text.font.family)) + "\\fs"
            + QByteArray::number(int(std::lround(text.font.size * 2))) + "\\cf"
            + QByteArray::number(color(text.color)) + (text.font.bold ? "\\b" : "")
            + (text.font.italic ? "\\i" : "") + ' ' + rtfText(text.text) + "\\par}\n";
    }

    void operator()(const LineOp &line)
    {
        const QRectF box = QRectF(line.from, line.to).normalized();
        // Points are relative to the bounding box. A line from (100, 50) to (20, 80) gets a box at
        // (20, 50) sized 80 by 30, with points (80, 0) and (0, 30).
        m_out += "{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx" + QByteArray::number(twips(line.from.x() - box.x()))
            + "\\dppty" + QByteArray::number(twips(line.from.y() - box.y()))
            + "\\dpptx" + QByteArray::number(twips(line.to.x() - box.x()))
            + "\\dppty" + QByteArray::number(twips(line.to.y() - box.y())) + position(box)
            + lineStyle(line.color, line.width) + "}\n";
    }

    void operator()(const BoxOp &box)
    {
        // Only the presence of a radius is written, not its size. A zero line width gives a hollow
        // line. A fill is a solid pattern in its own RGB, not a color table entry.
        m_out += QByteArray("{\\*\\do\\dobxpage\\dobypage\\dprect") + (box.radius > 0 ? "\\dproundr" : "")
            + position(box.rect)
            + (box.lineWidth > 0 ? lineStyle(box.lineColor, box.lineWidth) : QByteArray("\\dplinehollow"));
        if (box.fill)
            m_out += "\\dpfillfgcr" + QByteArray::number(qRed(*box.fill)) + "\\dpfillfgcg"
                + QByteArray::number(qGreen(*box.fill)) + "\\dpfillfgcb" + QByteArray::number(qBlue(*box.fill))
                + "\\dpfillpat1";
        m_out += "}\n";
    }

    void operator()(const PictureOp &picture)
    {
        const bool jpeg = picture.picture->format() == Picture::Format::Jpeg;
        const QSize pixels = picture.picture->pixelSize();
        // JPEG bytes go in as \jpegblip and any other format as \pngblip, hex-encoded. \picw and
        // \pich carry pixels, and the goal sizes carry the placed size in twips.
        m_out += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(picture.rect.x()))
            + "\\posy" + QByteArray::number(twips(picture.rect.y())) + "\\absw"
            + QByteArray::number(twips(picture.rect.width())) + "{\\pict"
            + (jpeg ? "\\jpegblip" : "\\pngblip") + "\\picw" + QByteArray::number(pixels.width())
            + "\\pich" + QByteArray::number(pixels.height()) + "\\picwgoal"
            + QByteArray::number(twips(picture.rect.width())) + "\\pichgoal"
            + QByteArray::number(twips(picture.rect.height())) + '\n'
            + picture.picture->bytes().toHex() + "}\\par}\n";
    }

private:
    QByteArray &m_out;
    std::map<QRgb, int> &m_colors;

    int color(QRgb rgb)
    {
        // Numbered on first use as the count so far plus one, because entry 0 is the default
        // written as the table's leading ';'. Red, then blue, then red gives 1, 2, 1.
        return m_colors.try_emplace(rgb, int(m_colors.size()) + 1).first->second;
    }

    static QByteArray position(const QRectF &box)
    {
        return "\\dpx" + QByteArray::number(twips(box.x())) + "\\dpy" + QByteArray::number(twips(box.y()))
            + "\\dpxsize" + QByteArray::number(twips(box.width())) + "\\dpysize"
            + QByteArray::number(twips(box.height()));
    }

    static QByteArray lineStyle(QRgb color, double width)
    {
        return "\\dplinew" + QByteArray::number(twips(width)) + "\\dplinecor"
            + QByteArray::number(qRed(color)) + "\\dplinecog" + QByteArray::number(qGreen(color))
            + "\\dplinecob" + QByteArray::number(qBlue(color)) + "\\dplinesolid";
    }
};

} // namespace

void writeRtf(const Document &document, QIODevice &device)
{
    std::map<QRgb, int> colors;
    QByteArray body;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            body += "\\page\n";
        RtfPage page(body, colors);
        for (const DrawOp &op : document.pages[i].ops)
            std::visit(page, op);
    }
    // Inverts the map so that table slot index-1 holds the color numbered index.
    std::vector<QRgb> table(colors.size());
    for (const auto &[rgb, index] : colors)
        table[size_t(index) - 1] = rgb;
    // \ansicpg1252 matches the WinAnsi bytes that rtfText writes.
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                      "{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}\n"
                      "{\\colortbl;";
    for (QRgb rgb : table)
        head += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
            + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    // The paper is the report's page in twips, flagged landscape when wider than tall, with zero
    // margins so page-relative positions land where the report puts them.
    head += "}\n{\\info{\\title " + rtfText(document.title) + "}}\n\\paperw"
        + QByteArray::number(twips(document.pageSize.width())) + "\\paperh"
        + QByteArray::number(twips(document.pageSize.height()))
        + (document.pageSize.width() > document.pageSize.height() ? "\\landscape" : "")
        + "\\margl0\\margr0\\margt0\\margb0\n";
    device.write(head);
    device.write(body);
    device.write("}\n");
}

} // namespace quorin::report
