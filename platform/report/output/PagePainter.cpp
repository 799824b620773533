#include "platform/report/output/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace quorin::report {

namespace {

// Text is laid out at this many times its size and drawn scaled down: at the small
// sizes of a report the glyph advances are rounded to whole pixels, which would make
// the drawn text wider than the widths the report is laid out with.
constexpr double kTextScale = 20;

QFont previewFont(const FontSpec &definition, const QPaintDevice *device)
{
    QFont font(previewFamily(definition.family));
    // A size in the painter's units (points), whatever the device's resolution.
    font.setPointSizeF(definition.size * kTextScale * 72.0 / device->logicalDpiY());
    font.setBold(definition.bold);
    font.setItalic(definition.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

class OpPainter
{
public:
    explicit OpPainter(QPainter &painter) : m_painter(painter) {}

    void operator()(const TextOp &text)
    {
        if (!(m_font && *m_font == text.font)) {
            m_painter.setFont(previewFont(text.font, m_painter.device()));
            m_font = text.font;
        }
        m_painter.setPen(QColor(text.color));
        m_painter.save();
        m_painter.translate(text.x, text.baseline);
        m_painter.scale(1 / kTextScale, 1 / kTextScale);
        m_painter.drawText(QPointF(0, 0), text.text);
        m_painter.restore();
    }

    void operator()(const LineOp &line)
    {
        m_painter.setPen(QPen(QColor(line.color), line.width));
        m_painter.drawLine(line.from, line.to);
    }

    void operator()(const BoxOp &box)
    {
        m_painter.setPen(box.lineWidth > 0 ? QPen(QColor(box.lineColor), box.lineWidth) : QPen(Qt::NoPen));
        m_painter.setBrush(box.fill ? QBrush(QColor(*box.fill)) : QBrush(Qt::NoBrush));
        if (box.radius > 0)
            m_painter.drawRoundedRect(box.rect, box.radius, box.radius);
        else
            m_painter.drawRect(box.rect);
    }

    void operator()(const PictureOp &picture)
    {
        m_painter.drawImage(picture.rect, picture.picture->image());
    }

private:
    QPainter &m_painter;
    std::optional<FontSpec> m_font;
};

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    OpPainter draw(painter);
    for (const DrawOp &op : page.ops)
        std::visit(draw, op);
    painter.restore();
}

} // namespace quorin::report
