#pragma once

#include "platform/report/Picture.h"
#include "platform/report/fonts/StandardFonts.h"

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

struct Document {
    QString title;
    QSizeF pageSize; // points
    std::vector<Page> pages;
};

} // namespace quorin::report
