#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/TextTemplate.h"
#include "platform/report/fonts/StandardFonts.h"

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace quorin::report {

// A report's layout as the project file describes it. Geometry in points; item
// positions are relative to the top left corner of their band (or label cell).
enum class Align { Left, Center, Right };

struct TextItem {
    QRectF box; // a height of 0 means one line of the font
    TextTemplate text;
    FontSpec font;
    Align align = Align::Left;
    bool wrap = false; // breaks into lines at the box width; the band grows
    QRgb color = qRgb(0, 0, 0);
};

// Lines and boxes are drawn as the layout gives them.
using LineItem = LineOp;
using BoxItem = BoxOp;

struct PictureItem {
    QRectF rect;
    QString field;      // a blob field of the main connection...
    QString connection; // ...or of another connection
    QString file;       // or a file ("C:\..." paths are mapped)
    bool keepAspect = true;
};

using LayoutItem = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString group; // the group of a group header or footer
    double height = 0;
    int columns = 1;       // detail bands: labels side by side
    double columnGap = 0;
    std::vector<LayoutItem> items;
};

struct Group {
    QString name;
    QStringList fields;   // a new group starts when one of them changes
    bool newPage = false; // every group but the first starts a page
    bool keepTogether = false;
    bool repeatHeader = false; // its header again at the top of every page it goes on to
};

struct ReportLayout {
    QString name;
    QSizeF pageSize;
    QMarginsF margins;
    FontSpec font;
    QStringList connections; // the first one feeds the detail band
    std::vector<Group> groups; // outermost first
    std::vector<Band> bands;

    const Band *band(BandKind kind, const QString &group = QString()) const;
    QRectF contentRect() const;
};

// The reports of a project file.
struct ReportProjectDefinition {
    std::vector<ReportLayout> reports;

    // Letter case ignored; nullptr when the project has no such report.
    const ReportLayout *find(const QString &name) const;
};

} // namespace quorin::report
