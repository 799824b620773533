#pragma once

#include "platform/report/Picture.h"
#include "platform/report/fonts/StandardFonts.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace quorin::report {

// The page model: every output (preview, printer, PDF, HTML, RTF) draws these
// operations. Units are points, origin at the page's top left corner.
struct TextOp {
    double x = 0;        // left end of the text
    double baseline = 0;
    QString text;
    FontSpec font;
    QRgb color = qRgb(0, 0, 0);
};

struct LineOp {
    QPointF from;
    QPointF to;
    double width = 0.5;
    QRgb color = qRgb(0, 0, 0);
};

struct BoxOp {
    QRectF rect;
    double radius = 0;     // rounded corners
    double lineWidth = 0.5; // 0: no border
    QRgb lineColor = qRgb(0, 0, 0);
    std::optional<QRgb> fill;
};

struct PictureOp {
    QRectF rect;
    std::shared_ptr<const Picture> picture;
};

using DrawOp = std::variant<TextOp, LineOp, BoxOp, PictureOp>;

struct Page {
    std::vector<DrawOp> ops;
};

// A text that shows the page count, which is known only when the last page is done:
// the text holds PageList::CountMark in its place and is aligned again in its box
// when the page is read back.
struct PageCountSlot {
    size_t op;         // index of the TextOp among the page's ops
    double boxLeft = 0;
    double boxWidth = 0;
    enum Align : quint8 { Left, Center, Right } align = Left;
};

// The pages of a document, each kept packed and compressed (a few dozen bytes a
// printed line instead of a kilobyte), and unpacked whenever one is read.
class PageList
{
public:
    static constexpr char16_t CountMark = 0xE000;

    size_t size() const { return m_packed.size(); }
    bool empty() const { return m_packed.empty(); }
    // The page with the page count filled in.
    Page operator[](size_t index) const { return unpack(m_packed[index]); }
    Page at(size_t index) const { return unpack(m_packed.at(index)); }
    void push_back(const Page &page, const std::vector<PageCountSlot> &countSlots = {});

    class const_iterator
    {
    public:
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        const_iterator(const PageList *list, size_t index) : m_list(list), m_index(index) {}
        Page operator*() const { return (*m_list)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const PageList *m_list;
        size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    Page unpack(const QByteArray &packed) const;
    int pictureIndex(const std::shared_ptr<const Picture> &picture);

    std::vector<QByteArray> m_packed;
    std::vector<std::shared_ptr<const Picture>> m_pictures; // pictures are shared, not copied
};

struct Document {
    QString title;
    QSizeF pageSize; // points
    PageList pages;
};

} // namespace quorin::report
