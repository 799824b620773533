/*
 * Lays out one report over its data rows into a Document of pages of positioned draw operations.
 * Composer first checks every field the layout names and precomputes group changes and running
 * sums. It then walks the main rows one detail line at a time, closing and opening groups where
 * their keys change, and ends with the summary. Bands are prepared at the origin, with texts
 * resolved for a row and a row range, then placed at the current y. When a band does not fit,
 * finishPage adds the page footer and startPage places the page, title, column and repeated group
 * headers.
 */
#include "platform/report/ReportComposer.h"

#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/WindowsPath.h"
#include "platform/report/TextLines.h"
#include "platform/report/ValueFormat.h"

#include <map>

namespace quorin::report {

namespace {

using Kind = TemplatePart::Kind;

// Sums and counts in a band cover these rows; for example, a group footer closing rows 3 to 6 uses
// {3, 7}.
struct Scope {
    int from = 0; // rows [from, to) that totals and counts cover
    int to = 0;
};

struct BandContext {
    // -1 means no row, and fields of the main data then print nothing.
    int row = -1; // the row whose fields the band prints
    Scope scope;
};

// A band laid out at the origin, ready to be placed.
struct PreparedBand {
    double height = 0;
    std::vector<DrawOp> ops;
    // Each pair holds the index of a text op within ops and the item it came from, so its slot can
    // be registered once the band's place on the page is known.
    std::vector<std::pair<size_t, const TextItem *>> countTexts; // ops that show {pages}
};

PageCountSlot::Align countAlign(Align align)
{
    switch (align) {
    case Align::Center: return PageCountSlot::Center;
    case Align::Right: return PageCountSlot::Right;
    case Align::Left: break;
    }
    return PageCountSlot::Left;
}

// Example: in a box at x 10 and width 100, a text 40 wide starts at 10 when left aligned, 40 when
// centred and 70 when right aligned.
double alignedX(const TextItem &item, double width)
{
    switch (item.align) {
    case Align::Center: return item.box.x() + (item.box.width() - width) / 2;
    case Align::Right: return item.box.right() - width;
    case Align::Left: break;
    }
    return item.box.x();
}

// Scales the picture to the largest size that fits inside rect and centres it there. Example: rect
// 100 × 50 and 400 × 100 pixels give scale min(0.25, 0.5) = 0.25, a 100 × 25 picture moved down
// 12.5. Without keepAspect, or with no pixel size, the picture fills rect.
QRectF fitted(const QRectF &rect, QSize pixels, bool keepAspect)
{
    if (!keepAspect || pixels.isEmpty())
        return rect;
    const double scale = std::min(rect.width() / pixels.width(), rect.height() / pixels.height());
    QSizeF size(pixels.width() * scale, pixels.height() * scale);
    return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Text moves by its x and baseline, a line by both ends, and every other op by its rect.
void translate(DrawOp &op, double dx, double dy)
{
    std::visit([&](auto &o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, TextOp>) {
            o.x += dx;
            o.baseline += dy;
        } else if constexpr (std::is_same_v<T, LineOp>) {
            o.from += QPointF(dx, dy);
            o.to += QPointF(dx, dy);
        } else {
            o.rect.translate(dx, dy);
        }
    }, op);
}

class Composer
{
public:
    // The layout and rows are held by reference, so the input must outlive the Composer; m_detail
    // is null when the layout has no detail band.
    explicit Composer(const ReportInput &input)
        : m_in(input), m_layout(*input.layout), m_rows(input.rows),
          m_content(m_layout.contentRect()), m_detail(m_layout.band(BandKind::Detail))
    {
    }

    // Fields are checked and sums indexed before any page exists, so a missing field fails before
    // onPageStarted is ever called. Row 0 opens every group by treating it as a change at level 0.
    // Later rows close and reopen groups from the level that changed; that level is levels() when
    // no key changed, and then no group is touched. The summary sees the last row and all rows, or
    // row −1 when there are no rows.
    Document run()
    {
        checkFields();
        indexGroupChanges();
        m_doc.title = m_layout.name;
        m_doc.pageSize = m_layout.pageSize;
        const Band *footer = m_layout.band(BandKind::PageFooter);
        // Body bands stop above the page footer, whose room is reserved at the bottom of every
        // page.
        m_bottom = m_content.bottom() - (footer ? footer->height : 0);
        m_groupStart.assign(m_layout.groups.size(), 0);
        m_headerShown.assign(m_layout.groups.size(), false);

        startPage();
        const int n = m_rows.size();
        for (int i = 0; i < n;) {
            const int level = i == 0 ? 0 : m_changeLevel[size_t(i)];
            if (i > 0)
                closeGroups(level, i);
            openGroups(level, i);
            const int end = lineEnd(i);
            placeDetailLine(i, end);
            i = end;
        }
        if (n > 0)
            closeGroups(0, n);
        placeBody(m_layout.band(BandKind::Summary), {n - 1, {0, n}});
        finishPage();
        return std::move(m_doc);
    }

private:
    const ReportInput &m_in;
    const ReportLayout &m_layout;
    const RowSet &m_rows;
    const QRectF m_content;
    const Band *m_detail;
    Document m_doc;
    double m_y = 0;
    double m_bottom = 0;
    double m_bodyTop = 0;
    int m_pageFirstRow = 0;
    int m_rowsPlaced = 0;
    // Row 0 keeps levels() because it is never compared with a previous row.
    std::vector<int> m_changeLevel; // per row: outermost group level whose key changed
    // Per level, the first row of the group currently open at that level.
    std::vector<int> m_groupStart;
    std::vector<bool> m_headerShown; // per level: the open group's header is placed
    // Keyed by the address of a template part inside the layout, which stays in place while the
    // layout reference lives.
    QHash<const TemplatePart *, int> m_fieldIndex;
    std::map<QString, std::vector<ExactSum>> m_prefixSums; // upper-case field; nodes stay put
    // Points into m_prefixSums, which is why the vectors there must not move.
    QHash<const TemplatePart *, const std::vector<ExactSum> *> m_sumOf;
    Page m_page; // the page being laid out; finished pages are packed into m_doc
    bool m_pageOpen = false;
    std::vector<PageCountSlot> m_countSlots; // of m_page
    // Pictures are cached for the run, files by mapped path and field pictures by their bytes, so
    // each distinct image is decoded once.
    QHash<QString, std::shared_ptr<const Picture>> m_files;
    QHash<QByteArray, std::shared_ptr<const Picture>> m_blobs;

    int levels() const { return int(m_layout.groups.size()); }
    // Finished pages plus the open one: while page 3 is being laid out this is 3, and between
    // finishPage and startPage it is the count of finished pages.
    int pageNumber() const { return int(m_doc.pages.size()) + (m_pageOpen ? 1 : 0); }

    // --- checks and indexes made before any page exists

    const RowSet *rowsOf(const QString &connection) const
    {
        // An empty name means the main rows. Other connections are looked up by upper-cased name,
        // and an unknown name falls back to the main rows.
        if (connection.isEmpty())
            return &m_rows;
        const auto it = m_in.otherConnections.constFind(connection.toUpper());
        return it == m_in.otherConnections.constEnd() ? &m_rows : &*it;
    }

    // For a field of the main rows, the error names the report's first data connection as the
    // owner.
    int requireField(const QString &connection, const QString &field) const
    {
        const int index = rowsOf(connection)->fieldIndex(field);
        if (index < 0) {
            const QString owner = connection.isEmpty() && !m_layout.connections.isEmpty()
                ? m_layout.connections.first() : connection;
            throw UserError(QStringLiteral("Relatório %1: a conexão de dados %2 não tem o campo %3")
                                .arg(m_layout.name, owner, field));
        }
        return index;
    }

    // Validates every field used by texts, pictures and group keys, failing with a UserError at
    // the first missing one. Field parts get their column index cached; sum parts always read the
    // main rows and get their running sums built here.
    void checkFields()
    {
        for (const Band &band : m_layout.bands) {
            for (const LayoutItem &item : band.items) {
                if (const auto *text = std::get_if<TextItem>(&item)) {
                    for (const TemplatePart &part : text->text.parts()) {
                        if (part.kind == Kind::Field)
                            m_fieldIndex.insert(&part, requireField(part.connection, part.text));
                        else if (part.kind == Kind::Sum)
                            m_sumOf.insert(&part, &indexSums(part.text, requireField(QString(), part.text)));
                    }
                } else if (const auto *picture = std::get_if<PictureItem>(&item)) {
                    if (!picture->field.isEmpty())
                        requireField(picture->connection, picture->field);
                }
            }
        }
        for (const Group &group : m_layout.groups) {
            for (const QString &field : group.fields)
                requireField(QString(), field);
        }
    }

    // Running sums of a field, so that any group's total is one subtraction.
    const std::vector<ExactSum> &indexSums(const QString &field, int index)
    {
        // Sums of the same field, in any letter case, share one vector built on first use.
        // Example: values 5, 3, 2 give the prefix 0, 5, 8, 10, so rows [1, 3) total 10 − 5 = 5.
        auto &prefix = m_prefixSums[field.toUpper()];
        if (!prefix.empty())
            return prefix;
        prefix.resize(size_t(m_rows.size()) + 1);
        for (int r = 0; r < m_rows.size(); ++r) {
            prefix[size_t(r) + 1] = prefix[size_t(r)];
            prefix[size_t(r) + 1].add(m_rows.value(r, index));
        }
        return prefix;
    }

    void indexGroupChanges()
    {
        // Each row gets the outermost group level whose key fields differ from the row before, or
        // levels() when none differ. Example with groups region then city: a new city in the same
        // region gives 1, a new region gives 0, and the same region and city give 2. checkFields
        // has already ensured these field indexes exist.
        std::vector<std::vector<int>> groupFields;
        for (const Group &group : m_layout.groups) {
            std::vector<int> indexes;
            for (const QString &field : group.fields)
                indexes.push_back(m_rows.fieldIndex(field));
            groupFields.push_back(indexes);
        }
        m_changeLevel.assign(size_t(m_rows.size()), levels());
        for (int r = 1; r < m_rows.size(); ++r) {
            for (int level = 0; level < levels(); ++level) {
                bool changed = false;
                for (int field : groupFields[size_t(level)])
                    changed = changed || m_rows.value(r, field) != m_rows.value(r - 1, field);
                if (changed) {
                    m_changeLevel[size_t(r)] = level;
                    break;
                }
            }
        }
    }

    // --- texts

    QString resolve(const TextTemplate &text, const BandContext &ctx) const
    {
        // Fields of the main data use ctx.row, fields of other connections always use their first
        // row, and a row out of range prints nothing. A part's mask overrides the column's display
        // format. Sums subtract prefix entries across ctx.scope, counts use its size, and the page
        // count becomes PageList::CountMark, whose op is recorded as a count slot.
        QString out;
        for (const TemplatePart &part : text.parts()) {
            switch (part.kind) {
            case Kind::Literal: out += part.text; break;
            case Kind::Field: {
                const RowSet *rows = rowsOf(part.connection);
                const int row = part.connection.isEmpty() ? ctx.row : 0;
                if (row >= 0 && row < rows->size()) {
                    const int field = m_fieldIndex.value(&part);
                    const RowSet::Column &column = rows->column(field);
                    out += formatValue(rows->value(row, field), column.type,
                                       part.mask.isEmpty() ? column.displayFormat : part.mask);
                }
                break;
            }
            case Kind::Parameter: out += part.parameterText(m_in.parameters.value(part.text.toUpper())); break;
            case Kind::Sum: {
                const auto &prefix = *m_sumOf.value(&part);
                const ExactSum sum = prefix[size_t(ctx.scope.to)].minus(prefix[size_t(ctx.scope.from)]);
                out += part.mask.isEmpty() ? br::decimalText(sum.plainText(), sum.decimals())
                                           : applyFormat(sum.plainText(), part.mask);
                break;
            }
            case Kind::Count: out += part.countText(ctx.scope.to - ctx.scope.from); break;
            case Kind::Page: out += QString::number(pageNumber()); break;
            case Kind::PageCount: out += QChar(PageList::CountMark); break;
            case Kind::Date: out += br::date(m_in.printedAt.date()); break;
            case Kind::Time: out += br::time(m_in.printedAt.time()); break;
            }
        }
        return out;
    }

    // --- pictures

    std::shared_ptr<const Picture> picture(const PictureItem &item, const BandContext &ctx)
    {
        // A file path is first mapped by mapWindowsPath; a file that cannot be read stops the
        // report through Picture::fromFile.
        if (!item.file.isEmpty()) {
            const QString path = mapWindowsPath(item.file);
            auto &cached = m_files[path];
            if (!cached)
                cached = Picture::fromFile(path);
            return cached;
        }
        const RowSet *rows = rowsOf(item.connection);
        const int row = item.connection.isEmpty() ? ctx.row : 0;
        // A row out of range or an empty value shows no picture instead of failing.
        if (row < 0 || row >= rows->size())
            return nullptr;
        const QByteArray bytes = rows->value(row, rows->fieldIndex(item.field)).toByteArray();
        if (bytes.isEmpty())
            return nullptr;
        auto &cached = m_blobs[bytes];
        if (!cached)
            cached = Picture::fromBytes(bytes, QStringLiteral("field %1 of report %2").arg(item.field, m_layout.name));
        return cached;
    }

    // --- bands

    PreparedBand prepare(const Band &band, const BandContext &ctx)
    {
        // Ops are relative to the band's top-left corner. Height starts at the band's own height
        // and only wrapped texts can raise it. Pictures that resolve to nothing add no op.
        PreparedBand out;
        out.height = band.height;
        for (const LayoutItem &item : band.items) {
            if (const auto *text = std::get_if<TextItem>(&item))
                prepareText(*text, ctx, out);
            else if (const auto *line = std::get_if<LineItem>(&item))
                out.ops.emplace_back(*line);
            else if (const auto *box = std::get_if<BoxItem>(&item))
                out.ops.emplace_back(*box);
            else if (const auto *pictureItem = std::get_if<PictureItem>(&item)) {
                if (auto p = picture(*pictureItem, ctx))
                    out.ops.emplace_back(PictureOp{fitted(pictureItem->rect, p->pixelSize(), pictureItem->keepAspect), p});
            }
        }
        return out;
    }

    void prepareText(const TextItem &item, const BandContext &ctx, PreparedBand &out)
    {
        const QString text = resolve(item.text, ctx);
        // An empty wrapped text takes no room, so a band with an empty memo stays small.
        const QStringList lines = !item.wrap      ? QStringList{fitLine(text, item.font, item.box.width())}
            : text.trimmed().isEmpty()            ? QStringList()
                                                  : wrapLines(text, item.font, item.box.width());
        // The first baseline centres the font's ascent plus descent within one line step. Example:
        // step 12, ascent 9 and descent 2 put it 0.5 + 9 = 9.5 below the box top, and each further
        // line sits 12 lower.
        const double step = lineHeight(item.font);
        const double firstBaseline = item.box.y()
            + (step - ascent(item.font) - descent(item.font)) / 2 + ascent(item.font);
        // Texts showing the page count are recorded by op index before the op is added, because
        // the total is not known until every page exists.
        const bool counts = item.text.uses(Kind::PageCount);
        for (int i = 0; i < lines.size(); ++i) {
            // An empty line adds no op but still takes its step, so the lines after it keep their
            // places.
            if (lines[i].isEmpty())
                continue;
            if (counts)
                out.countTexts.emplace_back(out.ops.size(), &item);
            out.ops.emplace_back(TextOp{alignedX(item, textWidth(item.font, lines[i])),
                                        firstBaseline + i * step, lines[i], item.font, item.color});
        }
        // A wrapped text can make the band taller: at y 5 with 3 lines of step 12 the band needs
        // 41. Texts that do not wrap never change the height.
        if (item.wrap)
            out.height = std::max(out.height, item.box.y() + lines.size() * step);
    }

    // Slot positions are offset by the ops already on the page and by the band's x, so they must
    // be recorded before the ops are appended. The ops are moved out, so a prepared band can be
    // placed only once.
    void place(PreparedBand &band, double x, double y)
    {
        for (const auto &[index, item] : band.countTexts)
            m_countSlots.push_back({m_page.ops.size() + index, x + item->box.x(), item->box.width(),
                                    countAlign(item->align)});
        for (DrawOp &op : band.ops) {
            translate(op, x, y);
            m_page.ops.push_back(std::move(op));
        }
    }

    // A page band at the current position, always on this page.
    void placeFixed(const Band *band, const BandContext &ctx)
    {
        if (!band)
            return;
        // No page-break check is made here; the bands placed this way have their room set aside by
        // startPage and finishPage.
        PreparedBand prepared = prepare(*band, ctx);
        place(prepared, m_content.left(), m_y);
        m_y += prepared.height;
    }

    // The 0.01 tolerance lets a band that fills the page exactly, up to rounding, still fit.
    bool fits(double height) const { return m_y + height <= m_bottom + 0.01; }

    // Moves on to a new page unless the band fits or the page has no body yet.
    bool makeRoom(double height)
    {
        // A page whose body is still empty keeps the band even if it overflows, so a band taller
        // than a page cannot start endless empty pages.
        if (fits(height) || m_y <= m_bodyTop)
            return false;
        finishPage();
        startPage();
        return true;
    }

    void placeBody(const Band *band, const BandContext &ctx)
    {
        if (!band)
            return;
        PreparedBand prepared = prepare(*band, ctx);
        if (makeRoom(prepared.height))
            prepared = prepare(*band, ctx); // its page number changed
        place(prepared, m_content.left(), m_y);
        m_y += prepared.height;
    }

    // Page bands see the last row placed, or row 0 before any row is placed, and a scope of the
    // rows placed on this page so far. At startPage that scope is empty; at finishPage it covers
    // the page's rows, so a footer total is a page total.
    BandContext pageContext() const
    {
        return {m_rowsPlaced > 0 ? m_rowsPlaced - 1 : (m_rows.size() > 0 ? 0 : -1),
                {m_pageFirstRow, m_rowsPlaced}};
    }

    void startPage()
    {
        m_page = Page();
        m_countSlots.clear();
        m_pageOpen = true;
        // The callback gets the new page's number because m_pageOpen is already set.
        if (m_in.onPageStarted)
            m_in.onPageStarted(pageNumber());
        m_y = m_content.top();
        // Rows placed from here on fall into this page's footer scope.
        m_pageFirstRow = m_rowsPlaced;
        placeFixed(m_layout.band(BandKind::PageHeader), pageContext());
        if (pageNumber() == 1)
            placeFixed(m_layout.band(BandKind::Title), {m_rows.size() > 0 ? 0 : -1, {0, m_rows.size()}});
        placeFixed(m_layout.band(BandKind::ColumnHeader), pageContext());
        repeatGroupHeaders();
        // makeRoom treats a page with nothing placed below this point as empty.
        m_bodyTop = m_y;
    }

    // The headers of the groups that go on from the page before, outermost first.
    void repeatGroupHeaders()
    {
        for (int level = 0; level < levels(); ++level) {
            const Group &group = m_layout.groups[size_t(level)];
            if (!group.repeatHeader || !m_headerShown[size_t(level)])
                continue;
            const int start = m_groupStart[size_t(level)];
            // m_headerShown is true only for groups that have a header band, so this lookup is
            // never null. The header is prepared again for this page with the group's first row
            // and its full scope.
            PreparedBand header = prepare(*m_layout.band(BandKind::GroupHeader, group.name),
                                          {start, {start, groupEnd(level, start)}});
            place(header, m_content.left(), m_y);
            m_y += header.height;
        }
    }

    void finishPage()
    {
        if (const Band *footer = m_layout.band(BandKind::PageFooter)) {
            // The footer is pinned to the bottom of the content area wherever the body ended.
            m_y = m_content.bottom() - footer->height;
            placeFixed(footer, pageContext());
        }
        // The page and its count slots are handed to the document together.
        m_doc.pages.push_back(m_page, m_countSlots);
        m_pageOpen = false;
    }

    // --- groups and detail rows

    int groupEnd(int level, int start) const
    {
        // A group ends at the next row whose change level is at most its own, meaning that level
        // or an outer one changed. Example: change levels 2 and 1 on rows 1 and 2 end a level-1
        // group started at row 0 at row 2.
        int end = start + 1;
        while (end < m_rows.size() && m_changeLevel[size_t(end)] > level)
            ++end;
        return end;
    }

    double bandHeight(BandKind kind, const QString &group = QString()) const
    {
        const Band *band = m_layout.band(kind, group);
        return band ? band->height : 0;
    }

    double groupFrameHeight(int level) const
    {
        const QString &name = m_layout.groups[size_t(level)].name;
        return bandHeight(BandKind::GroupHeader, name) + bandHeight(BandKind::GroupFooter, name);
    }

    // The height of a whole group when nothing in it grows.
    double groupHeight(int level, int start, int end) const
    {
        // Counts the header and footer of this level and of every inner level once, plus the
        // frames of the inner groups reopened at each later row, plus the detail lines rounded up
        // to whole lines. Example: 5 rows in 2 columns take 3 lines.
        double height = 0;
        for (int inner = level; inner < levels(); ++inner)
            height += groupFrameHeight(inner);
        for (int r = start + 1; r < end; ++r) {
            for (int inner = m_changeLevel[size_t(r)]; inner < levels(); ++inner)
                height += groupFrameHeight(inner);
        }
        if (m_detail) {
            const int lines = (end - start + m_detail->columns - 1) / m_detail->columns;
            height += lines * m_detail->height;
        }
        return height;
    }

    // The body space of a page below the page and column headers and above the page footer.
    double freshPageRoom() const
    {
        return m_bottom - m_content.top() - bandHeight(BandKind::PageHeader)
            - bandHeight(BandKind::ColumnHeader);
    }

    void openGroups(int fromLevel, int row)
    {
        for (int level = fromLevel; level < levels(); ++level) {
            const Group &group = m_layout.groups[size_t(level)];
            m_groupStart[size_t(level)] = row;
            const int end = groupEnd(level, row);
            // A new-page group starts a new page unless it holds the first row or the page body is
            // still empty, so no blank page is produced.
            if (group.newPage && row > 0 && m_y > m_bodyTop) {
                finishPage();
                startPage();
            }
            if (group.keepTogether) {
                // The group moves to a fresh page only if it fits there whole; a group larger than
                // a page is allowed to split.
                const double whole = groupHeight(level, row, end);
                if (whole <= freshPageRoom())
                    makeRoom(whole);
            }
            // A header never stays alone at the foot of a page.
            makeRoom(bandHeight(BandKind::GroupHeader, group.name) + (m_detail ? m_detail->height : 0));
            placeBody(m_layout.band(BandKind::GroupHeader, group.name), {row, {row, end}});
            // Later pages repeat this header only if the band exists.
            m_headerShown[size_t(level)] = m_layout.band(BandKind::GroupHeader, group.name) != nullptr;
        }
    }

    void closeGroups(int toLevel, int endRow)
    {
        // Footers close innermost first, each covering rows from its group's start up to endRow.
        for (int level = levels() - 1; level >= toLevel; --level) {
            const Group &group = m_layout.groups[size_t(level)];
            placeBody(m_layout.band(BandKind::GroupFooter, group.name),
                      {endRow - 1, {m_groupStart[size_t(level)], endRow}});
            m_headerShown[size_t(level)] = false;
        }
    }

    // The rows printed side by side on one line of a detail band with columns.
    int lineEnd(int start) const
    {
        // Example with 3 columns and no key changes in rows 0 to 4: the lines are rows [0, 3) and
        // [3, 5). A row where any group key changes starts a new line, because its groups must
        // close and open first.
        const int columns = m_detail ? m_detail->columns : 1;
        int end = start + 1;
        while (end < m_rows.size() && end - start < columns && m_changeLevel[size_t(end)] == levels())
            ++end;
        return end;
    }

    // The footers (and, after the last row, the summary) that close after the rows
    // up to end: they go on the page of those rows.
    double closingHeight(int end) const
    {
        const int n = m_rows.size();
        // Example with groups region and city: a line followed by a new region needs both footers,
        // and the line holding the last row needs both footers plus the summary.
        const int from = end >= n ? 0 : m_changeLevel[size_t(end)];
        double height = end >= n ? bandHeight(BandKind::Summary) : 0;
        for (int level = from; level < levels(); ++level)
            height += bandHeight(BandKind::GroupFooter, m_layout.groups[size_t(level)].name);
        return height;
    }

    void placeDetailLine(int start, int end)
    {
        // Without a detail band the rows still advance, so groups, totals and footers work on
        // their own.
        if (!m_detail) {
            m_rowsPlaced = end;
            return;
        }
        const double cellWidth = (m_content.width() - m_detail->columnGap * (m_detail->columns - 1))
            / m_detail->columns;
        auto prepareLine = [&] {
            std::vector<PreparedBand> cells;
            // Each cell sees its own row and a running scope from row 0 through that row.
            for (int r = start; r < end; ++r)
                cells.push_back(prepare(*m_detail, {r, {0, r + 1}}));
            return cells;
        };
        std::vector<PreparedBand> cells = prepareLine();
        double height = 0;
        for (const PreparedBand &cell : cells)
            height = std::max(height, cell.height);
        // A total never starts a page without its last rows.
        const double withTotals = height + closingHeight(end);
        // The totals that follow stay with the line when all of them fit on a fresh page;
        // otherwise only the line needs room. After a break the cells are prepared again, so page
        // texts show the new page.
        if (makeRoom(withTotals <= freshPageRoom() ? withTotals : height))
            cells = prepareLine();
        // Cell c starts c cell widths plus gaps from the left edge of the content.
        for (size_t c = 0; c < cells.size(); ++c)
            place(cells[c], m_content.left() + double(c) * (cellWidth + m_detail->columnGap), m_y);
        m_y += height;
        m_rowsPlaced = end;
    }
};

} // namespace

Document composeReport(const ReportInput &input)
{
    // A new Composer per call keeps each report's layout state separate.
    return Composer(input).run();
}

} // namespace quorin::report
