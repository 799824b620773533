/*
 * Keeps each page as compressed byte records, one per drawing operation, and rebuilds the Page on
 * every read. push_back writes a one-byte tag, then the operation's fields in native byte order.
 * Pictures are written as an index into m_pictures, which all pages share. unpack reads the fields
 * back in the same order, so both sides must change together. It also fills page-count texts with
 * the list's current size.
 */
#include "platform/report/PageModel.h"

#include <cstring>
#include <type_traits>

namespace quorin::report {

namespace {

// One of these tags precedes each record; unpack treats any tag other than Text, Line or Box as a
// picture.
enum Tag : quint8 { Text, Line, Box, PictureTag };
// HasCount means a page-count box (left, width, alignment) follows the colour.
enum TextFlag : quint8 { Bold = 1, Italic = 2, HasCount = 4 };

class Packer
{
public:
    template <typename T>
    void put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void put(const QString &text)
    {
        // A string is its count of UTF-16 units as a 32-bit value, followed by the raw units, so
        // "Ab" takes 4 + 4 = 8 bytes.
        put(quint32(text.size()));
        m_bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    }
    void put(const QRectF &r)
    {
        put(r.x());
        put(r.y());
        put(r.width());
        put(r.height());
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class Unpacker
{
public:
    explicit Unpacker(const QByteArray &bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size()) {}
    bool atEnd() const { return m_at >= m_end; }

    template <typename T>
    T get()
    {
        // memcpy is used because fields are packed without alignment.
        T value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    QString text()
    {
        const auto length = get<quint32>();
        QString s(reinterpret_cast<const QChar *>(m_at), qsizetype(length));
        m_at += length * sizeof(char16_t);
        return s;
    }
    QRectF rect()
    {
        const double x = get<double>(), y = get<double>(), w = get<double>(), h = get<double>();
        return {x, y, w, h};
    }

private:
    const char *m_at;
    const char *m_end;
};

} // namespace

int PageList::pictureIndex(const std::shared_ptr<const Picture> &picture)
{
    // Searches backwards, matching by pointer. A stored picture returns its index and a new one is
    // appended, so two objects holding equal images are stored twice.
    for (size_t i = m_pictures.size(); i-- > 0;) {
        if (m_pictures[i] == picture)
            return int(i);
    }
    m_pictures.push_back(picture);
    return int(m_pictures.size()) - 1;
}

void PageList::push_back(const Page &page, const std::vector<PageCountSlot> &countSlots)
{
    Packer out;
    size_t nextSlot = 0;
    for (size_t i = 0; i < page.ops.size(); ++i) {
        std::visit([&](const auto &op) {
            using T = std::decay_t<decltype(op)>;
            if constexpr (std::is_same_v<T, TextOp>) {
                const PageCountSlot *slot = nullptr;
                // countSlots must be sorted by op. Slots for earlier ops are skipped, and slots
                // for ops 2 and 5 match when i reaches 2 and 5.
                while (nextSlot < countSlots.size() && countSlots[nextSlot].op < i)
                    ++nextSlot;
                if (nextSlot < countSlots.size() && countSlots[nextSlot].op == i)
                    slot = &countSlots[nextSlot];
                out.put(Text);
                out.put(op.x);
                out.put(op.baseline);
                out.put(quint8(op.font.family));
                out.put(op.font.size);
                out.put(quint8((op.font.bold ? Bold : 0) | (op.font.italic ? Italic : 0) | (slot ? HasCount : 0)));
                out.put(op.color);
                if (slot) {
                    out.put(slot->boxLeft);
                    out.put(slot->boxWidth);
                    out.put(quint8(slot->align));
                }
                out.put(op.text);
            } else if constexpr (std::is_same_v<T, LineOp>) {
                out.put(Line);
                out.put(op.from.x());
                out.put(op.from.y());
                out.put(op.to.x());
                out.put(op.to.y());
                out.put(op.width);
                out.put(op.color);
            } else if constexpr (std::is_same_v<T, BoxOp>) {
                out.put(Box);
                out.put(op.rect);
                out.put(op.radius);
                out.put(op.lineWidth);
                out.put(op.lineColor);
                out.put(quint8(op.fill.has_value()));
                // The fill is written even when absent (as 0), so every Box record has the same
                // size.
                out.put(op.fill.value_or(0));
            } else {
                out.put(PictureTag);
                out.put(op.rect);
                out.put(quint32(pictureIndex(op.picture)));
            }
        }, page.ops[i]);
    }
    // Level 1 favours speed over size.
    QByteArray packed = qCompress(out.bytes(), 1);
    packed.squeeze(); // the compressor sized it for the worst case
    m_packed.push_back(std::move(packed));
}

Page PageList::unpack(const QByteArray &packed) const
{
    const QByteArray bytes = qUncompress(packed);
    // The count is the number of pages at the time of the read, so a page read before the last
    // page is added shows a smaller count.
    const QString count = QString::number(size());
    Unpacker in(bytes);
    Page page;
    while (!in.atEnd()) {
        switch (in.get<quint8>()) {
        case Text: {
            TextOp op;
            op.x = in.get<double>();
            op.baseline = in.get<double>();
            op.font.family = FontFamily(in.get<quint8>());
            op.font.size = in.get<double>();
            const auto flags = in.get<quint8>();
            op.font.bold = flags & Bold;
            op.font.italic = flags & Italic;
            op.color = in.get<QRgb>();
            if (flags & HasCount) {
                const double left = in.get<double>();
                const double width = in.get<double>();
                const auto align = PageCountSlot::Align(in.get<quint8>());
                op.text = in.text();
                op.text.replace(QChar(CountMark), count);
                const double textSize = textWidth(op.font, op.text);
                // Example: box left 100, width 50, text 20 wide. Right gives x 130 and Center
                // gives 115, while Left keeps the x that was stored.
                if (align == PageCountSlot::Right)
                    op.x = left + width - textSize;
                else if (align == PageCountSlot::Center)
                    op.x = left + (width - textSize) / 2;
            } else {
                op.text = in.text();
            }
            page.ops.emplace_back(std::move(op));
            break;
        }
        case Line: {
            LineOp op;
            const double x1 = in.get<double>(), y1 = in.get<double>(), x2 = in.get<double>(), y2 = in.get<double>();
            op.from = {x1, y1};
            op.to = {x2, y2};
            op.width = in.get<double>();
            op.color = in.get<QRgb>();
            page.ops.emplace_back(op);
            break;
        }
        case Box: {
            BoxOp op;
            op.rect = in.rect();
            op.radius = in.get<double>();
            op.lineWidth = in.get<double>();
            op.lineColor = in.get<QRgb>();
            const bool filled = in.get<quint8>();
            const auto fill = in.get<QRgb>();
            if (filled)
                op.fill = fill;
            page.ops.emplace_back(op);
            break;
        }
        default: {
            PictureOp op;
            op.rect = in.rect();
            // m_pictures only grows, so an index written earlier still refers to its picture.
            op.picture = m_pictures[in.get<quint32>()];
            page.ops.emplace_back(std::move(op));
            break;
        }
        }
    }
    return page;
}

} // namespace quorin::report
