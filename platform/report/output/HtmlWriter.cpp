/*
 * Writes a Document as one standalone HTML file. Each page becomes a div sized in points. The div
 * holds one SVG with the page's lines, boxes and pictures, followed by absolutely placed spans for
 * its texts, so texts draw above graphics whatever the op order. One PictureSymbols serves every
 * page of a call. It embeds each Picture pointer once as a base64 symbol, and pages refer to it by
 * id. writeHtml builds all pages in memory before writing, because the symbols must precede the
 * pages in the file.
 */
#include "platform/report/output/HtmlWriter.h"

#include <QHash>
#include <QIODevice>

namespace quorin::report {

namespace {

QString pt(double value)
{
    // CSS lengths carry the pt unit. num gives the same two-decimal number bare, for SVG
    // attributes.
    return QString::number(value, 'f', 2) + QStringLiteral("pt");
}

QString num(double value)
{
    return QString::number(value, 'f', 2);
}

QString cssFamily(FontFamily family)
{
    switch (family) {
    case FontFamily::Times: return QStringLiteral("'Times New Roman','Nimbus Roman',Times,serif");
    case FontFamily::Courier: return QStringLiteral("'Courier New','Nimbus Mono PS',Courier,monospace");
    case FontFamily::Helvetica: break;
    }
    return QStringLiteral("Helvetica,'Nimbus Sans',Arial,sans-serif");
}

QString cssColor(QRgb color)
{
    // QColor::name gives "#rrggbb", so any alpha in the colour is dropped.
    return QColor(color).name();
}

// Every picture once per file, as a symbol that the pages place where they show it.
class PictureSymbols
{
public:
    QString idOf(const Picture *picture)
    {
        // Identity is by pointer, so two Picture objects with the same bytes are embedded twice.
        auto it = m_ids.constFind(picture);
        if (it != m_ids.constEnd())
            return *it;
        // Ids are numbered in order of first use: picture1, picture2, and so on.
        const QString id = QStringLiteral("picture%1").arg(m_ids.size() + 1);
        m_ids.insert(picture, id);
        const QSize size = picture->pixelSize();
        // Only the Jpeg format is labelled image/jpeg. Every other format is declared as PNG.
        const bool jpeg = picture->format() == Picture::Format::Jpeg;
        // With preserveAspectRatio none the image stretches to whatever rect each use gives it.
        m_symbols += QStringLiteral("<symbol id=\"%1\" viewBox=\"0 0 %2 %3\" preserveAspectRatio=\"none\">"
                                    "<image width=\"%2\" height=\"%3\" href=\"data:%4;base64,%5\"/></symbol>\n")
                         .arg(id).arg(size.width()).arg(size.height())
                         .arg(jpeg ? QStringLiteral("image/jpeg") : QStringLiteral("image/png"),
                              QString::fromLatin1(picture->bytes().toBase64()));
        return id;
    }

    QString html() const
    {
        return m_symbols.isEmpty() ? QString()
                                   : QStringLiteral("<svg width=\"0\" height=\"0\" style=\"position:absolute\">\n%1</svg>\n")
                                         .arg(m_symbols);
    }

private:
    QHash<const Picture *, QString> m_ids;
    QString m_symbols;
};

class HtmlPage
{
public:
    HtmlPage(QSizeF size, PictureSymbols &pictures) : m_size(size), m_pictures(pictures) {}

    void operator()(const TextOp &text)
    {
        // CSS positions the span's top edge while the op gives the baseline, so the top is the
        // baseline minus the ascent. At 10 pt with an ascender of 700, top = baseline - 7 pt. The
        // text is HTML-escaped.
        m_texts += QStringLiteral("<span style=\"left:%1;top:%2;font:%3%4%5 %6;color:%7\">%8</span>\n")
                       .arg(pt(text.x), pt(text.baseline - ascent(text.font)),
                            text.font.italic ? QStringLiteral("italic ") : QString(),
                            text.font.bold ? QStringLiteral("bold ") : QString(), pt(text.font.size),
                            cssFamily(text.font.family), cssColor(text.color), text.text.toHtmlEscaped());
    }

    void operator()(const LineOp &line)
    {
        m_graphics += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                          .arg(num(line.from.x()), num(line.from.y()), num(line.to.x()), num(line.to.y()),
                               cssColor(line.color), num(line.width));
    }

    void operator()(const BoxOp &box)
    {
        // Stroke is "none" when lineWidth is not positive, and fill is "none" when the box has no
        // fill colour.
        m_graphics += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" stroke=\"%7\" stroke-width=\"%8\"/>\n")
                          .arg(num(box.rect.x()), num(box.rect.y()), num(box.rect.width()),
                               num(box.rect.height()), num(box.radius),
                               box.fill ? cssColor(*box.fill) : QStringLiteral("none"),
                               box.lineWidth > 0 ? cssColor(box.lineColor) : QStringLiteral("none"),
                               num(box.lineWidth));
    }

    void operator()(const PictureOp &picture)
    {
        // The first use of a picture on any page creates its symbol.
        m_graphics += QStringLiteral("<use href=\"#%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>\n")
                          .arg(m_pictures.idOf(picture.picture.get()), num(picture.rect.x()), num(picture.rect.y()),
                               num(picture.rect.width()), num(picture.rect.height()));
    }

    QString html() const
    {
        // The viewBox equals the page size in points, so unitless SVG coordinates are points, like
        // the spans' pt offsets. Graphics come first and texts after, so texts are on top.
        return QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n"
                              "<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n%5</svg>\n%6</div>\n")
            .arg(pt(m_size.width()), pt(m_size.height()), num(m_size.width()), num(m_size.height()),
                 m_graphics, m_texts);
    }

private:
    QSizeF m_size;
    PictureSymbols &m_pictures;
    QString m_graphics;
    QString m_texts;
};

} // namespace

void writeHtml(const Document &document, QIODevice &device)
{
    // The title is escaped. The stylesheet's white-space:pre keeps runs of spaces in texts, and
    // line-height:1 keeps spans tight to the font size.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:1px 0}\n"
        ".page{position:relative;background:#fff;margin:12pt auto;overflow:hidden}\n"
        ".page svg{position:absolute;left:0;top:0}\n"
        ".page span{position:absolute;white-space:pre;line-height:1}\n"
        "</style>\n</head>\n<body>\n").arg(document.title.toHtmlEscaped());
    PictureSymbols pictures;
    QString pages;
    for (const Page &page : document.pages) {
        // Every page is sized from document.pageSize and shares the one PictureSymbols.
        HtmlPage out(document.pageSize, pictures);
        for (const DrawOp &op : page.ops)
            std::visit(out, op);
        pages += out.html();
    }
    // The head goes first, then the hidden symbol SVG, which is complete only after every page was
    // visited, then the pages.
    device.write(html.toUtf8());
    device.write(pictures.html().toUtf8());
    device.write(pages.toUtf8());
    device.write("</body>\n</html>\n");
}

} // namespace quorin::report
