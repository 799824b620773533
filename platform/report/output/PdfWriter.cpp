/*
 * Writes a Document as a PDF 1.4 file using the standard Type1 fonts in WinAnsi encoding.
 * PdfDocumentWriter reserves object numbers for the catalog, page tree, info and one resource
 * dictionary shared by all pages. It then writes each page's compressed content stream and page
 * object in turn. Fonts and images are noted while content is built, and the resource dictionary
 * is written after the last page. PdfFile streams each object straight to the device and records
 * its byte offset for the xref table that finish appends. ContentBuilder turns draw ops into
 * content operators, flips y from top-down points to PDF's bottom-up, and skips font, colour and
 * width settings already in force.
 */
#include "platform/report/output/PdfWriter.h"

#include "platform/report/JpegCodec.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <cmath>
#include <map>
#include <zlib.h>

namespace quorin::report {

namespace {

constexpr int kJpegQuality = 90;

void appendNumber(QByteArray &out, double value)
{
    // Rounds to hundredths and writes the shortest form: 12.5 gives "12.5", 3.004 gives "3", and
    // -0.126 becomes -13 hundredths, written as "-0.13". A value that rounds to zero prints "0"
    // without a sign.
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    char digits[24];
    int n = 0;
    long long whole = hundredths / 100;
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0)
        out += digits[--n];
    const int fraction = int(hundredths % 100);
    // A fraction's trailing zero is dropped: 0.5 is 50 hundredths and prints ".5".
    if (fraction != 0) {
        out += '.';
        out += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += char('0' + fraction % 10);
    }
}

void appendColor(QByteArray &out, QRgb color, const char *op)
{
    // Components scale to 0..1: 255 gives "1", and 128 gives 0.50196, written as "0.5". The op is
    // rg for fill and RG for stroke.
    appendNumber(out, qRed(color) / 255.0);
    out += ' ';
    appendNumber(out, qGreen(color) / 255.0);
    out += ' ';
    appendNumber(out, qBlue(color) / 255.0);
    out += ' ';
    out += op;
    out += '\n';
}

void appendPdfString(QByteArray &out, const QByteArray &bytes)
{
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        // A raw carriage return inside a PDF literal string would be read as an end of line, so it
        // is written as the escape \r.
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    out += ')';
}

QByteArray deflate(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // compress2 yields zlib-wrapped data, the form FlateDecode reads. The buffer is then shrunk to
    // the compressed size.
    compress2(reinterpret_cast<Bytef *>(out.data()), &size,
              reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(size));
    return out;
}

// The objects of the file, written one after the other with their offsets noted.
class PdfFile
{
public:
    explicit PdfFile(QIODevice &device) : m_device(device) {}

    // Object numbers start at 1, because xref entry 0 is the free head. The offset stays -1 until
    // the object is written.
    int reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }

    void object(int number, const QByteArray &body)
    {
        // The offset is taken before writing, so it points at the "N 0 obj" line.
        m_offsets[size_t(number) - 1] = m_position;
        put(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
    }

    void stream(int number, QByteArray dictionary, const QByteArray &data)
    {
        dictionary += " /Length " + QByteArray::number(data.size()) + " >>\nstream\n";
        m_offsets[size_t(number) - 1] = m_position;
        put(QByteArray::number(number) + " 0 obj\n" + dictionary);
        put(data);
        put("\nendstream\nendobj\n");
    }

    void put(const QByteArray &bytes)
    {
        m_device.write(bytes);
        m_position += bytes.size();
    }

    void finish(int catalog, int info)
    {
        const qint64 xref = m_position;
        // The count is the object total plus one for entry 0.
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1)
            + "\n0000000000 65535 f \n";
        for (qint64 offset : m_offsets)
            table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        table += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1)
            + " /Root " + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info)
            + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        put(table);
    }

private:
    QIODevice &m_device;
    qint64 m_position = 0;
    std::vector<qint64> m_offsets;
};

QByteArray ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

// The drawing state of a content stream, so that unchanged settings are not repeated.
class ContentBuilder
{
public:
    // fontName maps a face index to the number after /F, and imageName maps a picture to the
    // number after /Im.
    ContentBuilder(double pageHeight, std::function<int(int face)> fontName,
                   std::function<int(const Picture *)> imageName)
        : m_pageHeight(pageHeight), m_fontName(std::move(fontName)), m_imageName(std::move(imageName))
    {
        m_out.reserve(16 * 1024);
    }

    void add(const DrawOp &op)
    {
        std::visit([this](const auto &o) { draw(o); }, op);
    }

    // Closes any open text object and moves the buffer out, leaving it empty.
    QByteArray take()
    {
        endText();
        return std::move(m_out);
    }

private:
    double m_pageHeight;
    std::function<int(int)> m_fontName;
    std::function<int(const Picture *)> m_imageName;
    QByteArray m_out;
    bool m_inText = false;
    // The -1 and empty starting values never match real settings, so the first text, colour and
    // width are always written.
    int m_face = -1;
    double m_size = 0;
    std::optional<QRgb> m_fill;
    std::optional<QRgb> m_stroke;
    double m_lineWidth = -1;

    // PDF's origin is bottom-left: on an 842 pt page, top 100 is y 742.
    double y(double top) const { return m_pageHeight - top; }

    void point(double x, double top)
    {
        appendNumber(m_out, x);
        m_out += ' ';
        appendNumber(m_out, y(top));
        m_out += ' ';
    }

    void fillColor(QRgb color)
    {
        if (m_fill != color) {
            appendColor(m_out, color, "rg");
            m_fill = color;
        }
    }

    void strokeStyle(QRgb color, double width)
    {
        if (m_stroke != color) {
            appendColor(m_out, color, "RG");
            m_stroke = color;
        }
        if (m_lineWidth != width) {
            appendNumber(m_out, width);
            m_out += " w\n";
            m_lineWidth = width;
        }
    }

    void endText()
    {
        if (m_inText)
            m_out += "ET\n";
        m_inText = false;
    }

    void draw(const TextOp &text)
    {
        // Consecutive texts share one BT…ET block. Every other op calls endText first, because
        // path and image operators are not allowed inside a text object.
        if (!m_inText) {
            m_out += "BT\n";
            m_inText = true;
        }
        const int face = faceIndex(text.font);
        if (face != m_face || text.font.size != m_size) {
            m_out += "/F" + QByteArray::number(m_fontName(face)) + ' ';
            appendNumber(m_out, text.font.size);
            m_out += " Tf\n";
            m_face = face;
            m_size = text.font.size;
        }
        fillColor(text.color);
        // An absolute Tm places each text at its own baseline, whatever text came before.
        m_out += "1 0 0 1 ";
        point(text.x, text.baseline);
        m_out += "Tm ";
        // The bytes match the /WinAnsiEncoding declared for every font.
        appendPdfString(m_out, toWinAnsi(text.text));
        m_out += " Tj\n";
    }

    void draw(const LineOp &line)
    {
        endText();
        strokeStyle(line.color, line.width);
        point(line.from.x(), line.from.y());
        m_out += "m ";
        point(line.to.x(), line.to.y());
        m_out += "l S\n";
    }

    void draw(const BoxOp &box)
    {
        endText();
        const bool stroke = box.lineWidth > 0;
        // A box with neither stroke nor fill writes nothing.
        if (!stroke && !box.fill)
            return;
        if (stroke)
            strokeStyle(box.lineColor, box.lineWidth);
        if (box.fill)
            fillColor(*box.fill);
        const QRectF &r = box.rect;
        // Limiting the radius to half the shorter side keeps opposite corners from overlapping.
        const double radius = std::min({box.radius, r.width() / 2, r.height() / 2});
        if (radius <= 0) {
            // re takes the lower-left corner, which is the rect's bottom edge in top-down
            // coordinates.
            point(r.left(), r.bottom());
            appendNumber(m_out, r.width());
            m_out += ' ';
            appendNumber(m_out, r.height());
            m_out += " re ";
        } else {
            roundedPath(r, radius);
        }
        // B fills and strokes, S only strokes, and f only fills.
        m_out += stroke && box.fill ? "B\n" : stroke ? "S\n" : "f\n";
    }

    void lineTo(QPointF p)
    {
        point(p.x(), p.y());
        m_out += "l ";
    }

    void curveTo(QPointF c1, QPointF c2, QPointF p)
    {
        point(c1.x(), c1.y());
        point(c2.x(), c2.y());
        point(p.x(), p.y());
        m_out += "c ";
    }

    // Four straight sides joined by quarter circles drawn as Bezier curves.
    void roundedPath(const QRectF &r, double radius)
    {
        // 0.5523 × radius is the distance of each control point from its arc end along the
        // tangent. For radius 10, k = 4.477, so the first control point sits 5.523 past the
        // straight edge's end.
        const double k = radius * (1 - 0.5523);
        point(r.left() + radius, r.top());
        m_out += "m ";
        lineTo({r.right() - radius, r.top()});
        curveTo({r.right() - k, r.top()}, {r.right(), r.top() + k}, {r.right(), r.top() + radius});
        lineTo({r.right(), r.bottom() - radius});
        curveTo({r.right(), r.bottom() - k}, {r.right() - k, r.bottom()}, {r.right() - radius, r.bottom()});
        lineTo({r.left() + radius, r.bottom()});
        curveTo({r.left() + k, r.bottom()}, {r.left(), r.bottom() - k}, {r.left(), r.bottom() - radius});
        lineTo({r.left(), r.top() + radius});
        curveTo({r.left(), r.top() + k}, {r.left() + k, r.top()}, {r.left() + radius, r.top()});
        m_out += "h ";
    }

    void draw(const PictureOp &picture)
    {
        endText();
        // q/Q isolates the cm transform, which maps the image's unit square onto the rect, with
        // the lower-left corner at its bottom edge.
        m_out += "q ";
        appendNumber(m_out, picture.rect.width());
        m_out += " 0 0 ";
        appendNumber(m_out, picture.rect.height());
        m_out += ' ';
        point(picture.rect.left(), picture.rect.bottom());
        m_out += "cm /Im" + QByteArray::number(m_imageName(picture.picture.get())) + " Do Q\n";
    }
};

class PdfDocumentWriter
{
public:
    PdfDocumentWriter(const Document &document, QIODevice &device)
        : m_document(document), m_file(device)
    {
    }

    void write()
    {
        // The second line's high bytes mark the file as binary.
        m_file.put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        // Reserving these first makes them objects 1 to 4, so pages can refer to the page tree and
        // resources before those are written.
        const int catalog = m_file.reserve();
        const int pages = m_file.reserve();
        const int info = m_file.reserve();
        m_resources = m_file.reserve();
        QByteArray kids;
        for (const Page &page : m_document.pages)
            kids += ref(writePage(page, pages)) + ' ';
        writeResources();
        const QSizeF size = m_document.pageSize;
        QByteArray mediaBox = "[0 0 ";
        appendNumber(mediaBox, size.width());
        mediaBox += ' ';
        appendNumber(mediaBox, size.height());
        mediaBox += ']';
        // One MediaBox on the page tree is inherited by every page.
        m_file.object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count "
                                 + QByteArray::number(qsizetype(m_document.pages.size()))
                                 + " /MediaBox " + mediaBox + " >>");
        m_file.object(catalog, "<< /Type /Catalog /Pages " + ref(pages) + " >>");
        QByteArray title;
        appendPdfString(title, toWinAnsi(m_document.title));
        // CreationDate is local time written without a zone.
        m_file.object(info, "<< /Producer (Quorin) /Title " + title + " /CreationDate (D:"
                                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
                                + ") >>");
        m_file.finish(catalog, info);
    }

private:
    const Document &m_document;
    PdfFile m_file;
    int m_resources = 0;
    // Values stay 0 until writeResources reserves the font objects.
    std::map<int, int> m_fonts;                    // face -> object
    std::map<const Picture *, int> m_images;       // picture -> object

    int writePage(const Page &page, int pagesObject)
    {
        ContentBuilder content(
            m_document.pageSize.height(),
            [this](int face) {
                // The /F name is the face index itself, so names are known before any font object
                // exists.
                m_fonts.try_emplace(face, 0);
                return face;
            },
            [this](const Picture *picture) { return imageObject(picture); });
        for (const DrawOp &op : page.ops)
            content.add(op);
        // The content number is reserved after the page is built, so image objects written during
        // the build get lower numbers.
        const int contents = m_file.reserve();
        m_file.stream(contents, "<< /Filter /FlateDecode", deflate(content.take()));
        const int pageObject = m_file.reserve();
        // Every page points to the one resource dictionary, which lists the fonts and images of
        // the whole document.
        m_file.object(pageObject, "<< /Type /Page /Parent " + ref(pagesObject) + " /Resources "
                                      + ref(m_resources) + " /Contents " + ref(contents) + " >>");
        return pageObject;
    }

    int imageObject(const Picture *picture)
    {
        // Each picture pointer is written once and reused across pages.
        auto it = m_images.find(picture);
        if (it != m_images.end())
            return it->second;
        const int number = m_file.reserve();
        m_images.emplace(picture, number);
        const QSize size = picture->pixelSize();
        const QByteArray common = "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width())
            + " /Height " + QByteArray::number(size.height()) + " /BitsPerComponent 8";
        // Only JPEGs with 1 or 3 components are embedded unchanged. Other JPEGs fall through to
        // re-encoding or the transparent path.
        const bool asItIs = picture->format() == Picture::Format::Jpeg
            && (picture->jpegComponents() == 1 || picture->jpegComponents() == 3);
        if (asItIs) {
            const char *space = picture->jpegComponents() == 1 ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB";
            m_file.stream(number, common + space + " /Filter /DCTDecode", picture->bytes());
        } else if (!picture->image().hasAlphaChannel()) {
            m_file.stream(number, common + " /ColorSpace /DeviceRGB /Filter /DCTDecode",
                          encodeJpeg(picture->image(), kJpegQuality));
        } else {
            writeTransparentImage(number, common, picture->image());
        }
        return number;
    }

    void writeTransparentImage(int number, const QByteArray &common, const QImage &image)
    {
        // ARGB32 gives one non-premultiplied QRgb per pixel, split into three colour bytes and one
        // alpha byte.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray rgb;
        QByteArray alpha;
        rgb.reserve(qsizetype(argb.width()) * argb.height() * 3);
        alpha.reserve(qsizetype(argb.width()) * argb.height());
        for (int row = 0; row < argb.height(); ++row) {
            const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(row));
            for (int x = 0; x < argb.width(); ++x) {
                rgb += char(qRed(line[x]));
                rgb += char(qGreen(line[x]));
                rgb += char(qBlue(line[x]));
                alpha += char(qAlpha(line[x]));
            }
        }
        const int mask = m_file.reserve();
        // The mask reuses the image dictionary with DeviceGray inserted before /BitsPerComponent.
        m_file.stream(mask, QByteArray(common).replace("/BitsPerComponent", "/ColorSpace /DeviceGray /BitsPerComponent")
                                + " /Filter /FlateDecode", deflate(alpha));
        m_file.stream(number, common + " /ColorSpace /DeviceRGB /SMask " + ref(mask) + " /Filter /FlateDecode",
                      deflate(rgb));
    }

    void writeResources()
    {
        QByteArray fonts;
        for (auto &[face, object] : m_fonts) {
            // Font objects are numbered after all pages and images, in ascending face order.
            object = m_file.reserve();
            m_file.object(object, QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + baseFontName(face)
                                      + " /Encoding /WinAnsiEncoding >>");
            fonts += "/F" + QByteArray::number(face) + ' ' + ref(object) + ' ';
        }
        QByteArray images;
        // Image names are /Im plus the object number, the same number imageObject handed to
        // ContentBuilder.
        for (const auto &[picture, object] : m_images)
            images += "/Im" + QByteArray::number(object) + ' ' + ref(object) + ' ';
        m_file.object(m_resources, "<< /ProcSet [/PDF /Text /ImageC /ImageB] /Font << " + fonts
                                       + ">> /XObject << " + images + ">> >>");
    }
};

} // namespace

void writePdf(const Document &document, QIODevice &device)
{
    // A fresh writer per call, so fonts, images and offsets never carry over between documents.
    PdfDocumentWriter(document, device).write();
}

} // namespace quorin::report
