/*
 * Parses the line-based report project text into a ReportProjectDefinition. readProject splits the
 * text into lines, tokenize turns each line into a Statement of keyword, words and options, and
 * Reader dispatches it by keyword. Reader builds one ReportLayout between "report" and "end" and
 * appends it to the project when the report is closed. Handlers consume options through option()
 * and words through takeWord() or hasFlag(), and finish() then rejects whatever is left. Every
 * problem is raised as std::invalid_argument and rewrapped once, in readProject, as a UserError
 * carrying the source and the line number.
 */
#include "platform/report/ProjectReader.h"

#include "platform/core/AbortError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <stdexcept>

namespace quorin::report {

namespace {

// Converts millimetres to points: 72 points per inch over 25.4 mm per inch, about 2.835, so an A4
// width of 210 mm becomes about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Named page sizes accepted by page size=, matched ignoring case; landscape swaps width and height
// after the lookup.
struct PageSizeName {
    const char *name;
    double width; // mm, portrait
    double height;
};

const PageSizeName kPageSizes[] = {
    {"A4", 210, 297}, {"A5", 148, 210}, {"A3", 297, 420},
    {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

// ofGroup marks the band kinds that name their group as a second word after the kind.
struct BandKindName {
    const char *name;
    BandKind kind;
    bool ofGroup;
};

const BandKindName kBandKinds[] = {
    {"title", BandKind::Title, false},
    {"pageheader", BandKind::PageHeader, false},
    {"columnheader", BandKind::ColumnHeader, false},
    {"groupheader", BandKind::GroupHeader, true},
    {"detail", BandKind::Detail, false},
    {"groupfooter", BandKind::GroupFooter, true},
    {"summary", BandKind::Summary, false},
    {"pagefooter", BandKind::PageFooter, false},
};

struct FamilyName {
    const char *name;
    FontFamily family;
};

// Arial is accepted as another name for Helvetica.
const FamilyName kFamilies[] = {
    {"Helvetica", FontFamily::Helvetica}, {"Arial", FontFamily::Helvetica},
    {"Times", FontFamily::Times}, {"Courier", FontFamily::Courier},
};

// quoted keeps a quoted word from being taken as the keyword or as a flag, so a quoted "bold"
// stays plain text.
struct Word {
    QString text;
    bool quoted = false;
};

// One line of the file: a keyword, its words and its key=value options.
class Statement
{
public:
    QString keyword;
    QList<Word> words;
    // Keys are lower-cased by tokenize, and a repeated key keeps its last value; usedOptions
    // records which keys a handler has read.
    QHash<QString, QString> options;
    QSet<QString> usedOptions;

    // Matches only unquoted words, ignoring case. It removes the first match so that finish() does
    // not report it as an unexpected word; a second copy of the same flag stays and is reported.
    bool hasFlag(const QString &flag)
    {
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (!words[i].quoted && words[i].text.compare(flag, Qt::CaseInsensitive) == 0) {
                words.removeAt(i);
                return true;
            }
        }
        return false;
    }

    // Reading an option marks it used even when the caller then ignores it, which is how finish()
    // tells known options from typos.
    std::optional<QString> option(const QString &key)
    {
        auto it = options.constFind(key);
        if (it == options.constEnd())
            return std::nullopt;
        usedOptions.insert(key);
        return *it;
    }

    double number(const QString &key, double fallback)
    {
        const auto text = option(key);
        if (!text)
            return fallback;
        bool ok = false;
        const double value = text->toDouble(&ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("%1=%2 is not a number").arg(key, *text).toStdString());
        return value;
    }

    // Example: h=5 gives 5 × 72 / 25.4 ≈ 14.17 points; an absent key returns the fallback,
    // converted the same way.
    double mm(const QString &key, double fallback = 0) { return number(key, fallback) * kPointsPerMm; }

    // Words are taken from the front, so positional arguments are read in the order they were
    // written.
    QString takeWord(const char *what)
    {
        if (words.isEmpty())
            throw std::invalid_argument(keyword.toStdString() + " needs " + what);
        return words.takeFirst().text;
    }

    // Anything left unread is a mistake in the file.
    void finish()
    {
        // Runs only after the keyword handler, so the options are checked before any leftover
        // word.
        for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
            if (!usedOptions.contains(it.key()))
                throw std::invalid_argument("unknown option " + it.key().toStdString());
        }
        if (!words.isEmpty())
            throw std::invalid_argument("unexpected \"" + words.first().text.toStdString() + "\"");
    }
};

// Starts with i on the opening quote and leaves i just past the closing one. Example: "a\"b"
// yields a"b, while "C:\temp" keeps its backslash because \t is not an escape. A line that ends
// inside the text throws.
QString readQuoted(const QString &line, qsizetype &i)
{
    QString out;
    for (++i; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            ++i;
            return out;
        }
        // Only \" and \\ are escapes, so Windows paths need no doubling.
        if (c == QLatin1Char('\\') && i + 1 < line.size()
            && (line.at(i + 1) == QLatin1Char('"') || line.at(i + 1) == QLatin1Char('\\')))
            ++i;
        out += line.at(i);
    }
    throw std::invalid_argument("a text without its closing quote");
}

// Splits one line into words and key=value options. The keyword is the first unquoted word that is
// not an option, lower-cased. Option keys are lower-cased but values keep their case, and a value
// may be quoted. Example: text "Total" x=10 Bold gives keyword text, words [Total (quoted), Bold]
// and option x=10. A blank or comment-only line gives nullopt.
std::optional<Statement> tokenize(const QString &line)
{
    Statement st;
    qsizetype i = 0;
    // Reads an unquoted run up to whitespace or '=', so key=value needs no spaces around '='.
    auto bare = [&] {
        QString out;
        while (i < line.size() && !line.at(i).isSpace() && line.at(i) != QLatin1Char('='))
            out += line.at(i++);
        return out;
    };
    while (true) {
        // QChar::isSpace also skips a carriage return, so the lines of a CRLF file, split on '\n',
        // read the same.
        while (i < line.size() && line.at(i).isSpace())
            ++i;
        if (i >= line.size() || line.at(i) == QLatin1Char('#')) // a comment starts a word
            break;
        Word word;
        if (line.at(i) == QLatin1Char('"')) {
            word = {readQuoted(line, i), true};
        } else {
            word = {bare(), false};
            // A bare word followed directly by '=' becomes an option instead of a word.
            if (i < line.size() && line.at(i) == QLatin1Char('=')) {
                ++i;
                const QString value = i < line.size() && line.at(i) == QLatin1Char('"')
                    ? readQuoted(line, i) : bare();
                st.options.insert(word.text.toLower(), value);
                continue;
            }
        }
        if (st.keyword.isEmpty() && !word.quoted)
            st.keyword = word.text.toLower();
        else
            st.words.append(word);
    }
    if (st.keyword.isEmpty() && (st.words.isEmpty() && st.options.isEmpty()))
        return std::nullopt;
    // A line holding only options or quoted words reaches here with no keyword.
    if (st.keyword.isEmpty())
        throw std::invalid_argument("a line must start with a keyword");
    return st;
}

// Accepts anything QColor::fromString reads, such as #RRGGBB or SVG colour names; rgb() returns
// the colour opaque.
QRgb readColor(Statement &st, const QString &key, QRgb fallback)
{
    const auto text = st.option(key);
    if (!text)
        return fallback;
    const QColor color = QColor::fromString(*text);
    if (!color.isValid())
        throw std::invalid_argument(QStringLiteral("%1=%2 is not a colour").arg(key, *text).toStdString());
    return color.rgb();
}

// Starts from the given font, so a text item inherits the report's font statement and overrides
// only what its own line sets. Flags apply in the order bold, italic, regular, so regular wins
// when it is written together with bold or italic.
FontSpec readFont(Statement &st, FontSpec font)
{
    if (const auto family = st.option(QStringLiteral("family"))) {
        bool known = false;
        for (const FamilyName &f : kFamilies) {
            if (family->compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
                font.family = f.family;
                known = true;
            }
        }
        if (!known)
            throw std::invalid_argument("unknown font family " + family->toStdString());
    }
    // size is taken as points, not converted from millimetres.
    font.size = st.number(QStringLiteral("size"), font.size);
    if (st.hasFlag(QStringLiteral("bold")))
        font.bold = true;
    if (st.hasFlag(QStringLiteral("italic")))
        font.italic = true;
    if (st.hasFlag(QStringLiteral("regular")))
        font.bold = font.italic = false;
    return font;
}

Align readAlign(Statement &st)
{
    // Left is the default; the value is lower-cased before comparing, so Center and CENTER both
    // work.
    const QString align = st.option(QStringLiteral("align")).value_or(QStringLiteral("left")).toLower();
    if (align == QLatin1String("left"))
        return Align::Left;
    if (align == QLatin1String("center"))
        return Align::Center;
    if (align == QLatin1String("right"))
        return Align::Right;
    throw std::invalid_argument("align must be left, center or right");
}

// Holds the parse state across lines: the report being built, if any, and the band that later item
// lines go into.
class Reader
{
public:
    ReportProjectDefinition project;

    // "report" is the only keyword allowed outside a report. Every handler runs before finish(),
    // which then checks that the statement was consumed entirely.
    void statement(Statement &st)
    {
        if (st.keyword == QLatin1String("report"))
            beginReport(st);
        else if (!m_report)
            throw std::invalid_argument("\"" + st.keyword.toStdString() + "\" outside a report");
        else if (st.keyword == QLatin1String("end"))
            endReport();
        else if (st.keyword == QLatin1String("page"))
            page(st);
        else if (st.keyword == QLatin1String("font"))
            m_report->font = readFont(st, m_report->font);
        else if (st.keyword == QLatin1String("data"))
            data(st);
        else if (st.keyword == QLatin1String("group"))
            group(st);
        else if (st.keyword == QLatin1String("band"))
            band(st);
        else
            item(st);
        st.finish();
    }

    // Called after the last line, so a report that is still open is reported.
    void atEnd()
    {
        if (m_report)
            throw std::invalid_argument("report " + m_report->name.toStdString() + " has no \"end\"");
    }

private:
    // Set from "report" until "end"; its presence means parsing is inside a report.
    std::optional<ReportLayout> m_report;
    // Points at the last band added; item lines attach to it until the next band or report.
    Band *m_band = nullptr;

    // A new report starts at A4 portrait with 10 mm margins until a page statement changes them.
    // Its name must be unique across the project, as checked through project.find.
    void beginReport(Statement &st)
    {
        if (m_report)
            throw std::invalid_argument("report inside report " + m_report->name.toStdString());
        m_report = ReportLayout();
        m_report->name = st.takeWord("a name");
        if (project.find(m_report->name))
            throw std::invalid_argument("a second report " + m_report->name.toStdString());
        m_report->pageSize = QSizeF(210, 297) * kPointsPerMm;
        m_report->margins = QMarginsF(10, 10, 10, 10) * kPointsPerMm;
        m_band = nullptr;
    }

    // Example: size=A5 orientation=landscape gives 210 × 148 mm, and size=100x50 gives 100 × 50
    // mm. A size that is neither a known name nor two numbers split on a lower-case x leaves mm
    // empty and is rejected.
    void page(Statement &st)
    {
        const QString size = st.option(QStringLiteral("size")).value_or(QStringLiteral("A4"));
        QSizeF mm;
        for (const PageSizeName &p : kPageSizes) {
            if (size.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
                mm = QSizeF(p.width, p.height);
        }
        if (mm.isEmpty()) {
            const QStringList wh = size.split(QLatin1Char('x'));
            if (wh.size() == 2)
                mm = QSizeF(wh[0].toDouble(), wh[1].toDouble());
            if (mm.isEmpty())
                throw std::invalid_argument("unknown page size " + size.toStdString());
        }
        const QString orientation = st.option(QStringLiteral("orientation")).value_or(QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            mm.transpose();
        else if (orientation != QLatin1String("portrait"))
            throw std::invalid_argument("orientation must be portrait or landscape");
        m_report->pageSize = mm * kPointsPerMm;
        // Margins are given in millimetres in the order left, top, right, bottom; parts that are
        // not numbers read as 0.
        if (const auto margins = st.option(QStringLiteral("margins"))) {
            const QStringList m = margins->split(QLatin1Char(','));
            if (m.size() != 4)
                throw std::invalid_argument("margins=left,top,right,bottom");
            m_report->margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(),
                                          m[3].toDouble()) * kPointsPerMm;
        }
    }

    // Every remaining word is a connection name, so a data line leaves no words for finish().
    void data(Statement &st)
    {
        while (!st.words.isEmpty())
            m_report->connections << st.takeWord("a connection");
    }

    void group(Statement &st)
    {
        Group g;
        g.name = st.takeWord("a name");
        // on= is a comma list with empty parts dropped, so on=a,,b gives fields a and b.
        g.fields = st.option(QStringLiteral("on")).value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (g.fields.isEmpty())
            throw std::invalid_argument("group " + g.name.toStdString() + " needs on=FIELD");
        g.newPage = st.hasFlag(QStringLiteral("newpage"));
        g.keepTogether = st.hasFlag(QStringLiteral("keeptogether"));
        g.repeatHeader = st.hasFlag(QStringLiteral("repeat"));
        // Groups keep their declaration order, and their index becomes the nesting level, with
        // level 0 outermost.
        m_report->groups.push_back(g);
    }

    // The first word gives the band's kind. Group header and footer bands also name a group that
    // must already be declared, matched ignoring case. Only one band of each kind, or of each kind
    // per group, is accepted.
    void band(Statement &st)
    {
        Band b;
        const QString kindName = st.takeWord("a kind").toLower();
        const BandKindName *kind = nullptr;
        for (const BandKindName &k : kBandKinds) {
            if (kindName == QLatin1String(k.name))
                kind = &k;
        }
        if (!kind)
            throw std::invalid_argument("unknown band kind " + kindName.toStdString());
        b.kind = kind->kind;
        if (kind->ofGroup) {
            b.group = st.takeWord("its group");
            bool declared = false;
            for (const Group &g : m_report->groups)
                declared = declared || g.name.compare(b.group, Qt::CaseInsensitive) == 0;
            if (!declared)
                throw std::invalid_argument("band of an undeclared group " + b.group.toStdString());
        }
        if (m_report->band(b.kind, b.group))
            throw std::invalid_argument("a second " + kindName.toStdString() + " band");
        b.height = st.mm(QStringLiteral("height"));
        // The column count is truncated toward zero and raised to at least 1, so columns=0 gives 1
        // and columns=2.7 gives 2.
        b.columns = qMax(1, int(st.number(QStringLiteral("columns"), 1)));
        b.columnGap = st.mm(QStringLiteral("gap"));
        if (b.columns > 1 && b.kind != BandKind::Detail)
            throw std::invalid_argument("only the detail band has columns");
        m_report->bands.push_back(b);
        // Later item lines are appended to this band.
        m_band = &m_report->bands.back();
    }

    // Dispatches item lines by keyword into the current band. The x, y, w and h options are read
    // before the keyword is checked, so they are marked used for every item kind.
    void item(Statement &st)
    {
        if (!m_band)
            throw std::invalid_argument("\"" + st.keyword.toStdString() + "\" before any band");
        const QRectF rect(st.mm(QStringLiteral("x")), st.mm(QStringLiteral("y")),
                          st.mm(QStringLiteral("w")), st.mm(QStringLiteral("h")));
        if (st.keyword == QLatin1String("text")) {
            TextItem text;
            text.box = rect;
            // The first remaining word is the text template; the connections its parts name are
            // checked when the report ends.
            text.text = TextTemplate::parse(st.takeWord("its text"));
            text.font = readFont(st, m_report->font);
            text.align = readAlign(st);
            text.wrap = st.hasFlag(QStringLiteral("wrap"));
            text.color = readColor(st, QStringLiteral("color"), text.color);
            m_band->items.emplace_back(text);
        } else if (st.keyword == QLatin1String("line")) {
            LineItem line;
            line.from = QPointF(st.mm(QStringLiteral("x1")), st.mm(QStringLiteral("y1")));
            line.to = QPointF(st.mm(QStringLiteral("x2")), st.mm(QStringLiteral("y2")));
            line.width = st.number(QStringLiteral("weight"), line.width);
            line.color = readColor(st, QStringLiteral("color"), line.color);
            m_band->items.emplace_back(line);
        } else if (st.keyword == QLatin1String("box")) {
            BoxItem box;
            box.rect = rect;
            box.radius = st.mm(QStringLiteral("radius"));
            box.lineWidth = st.number(QStringLiteral("weight"), box.lineWidth);
            box.lineColor = readColor(st, QStringLiteral("color"), box.lineColor);
            // Without fill= the box keeps its default fill; testing contains first keeps
            // readColor's fallback from being applied.
            if (st.options.contains(QStringLiteral("fill")))
                box.fill = readColor(st, QStringLiteral("fill"), 0);
            m_band->items.emplace_back(box);
        } else if (st.keyword == QLatin1String("picture")) {
            PictureItem picture;
            picture.rect = rect;
            picture.file = st.option(QStringLiteral("file")).value_or(QString());
            const QString field = st.option(QStringLiteral("field")).value_or(QString());
            // field=conn.name splits at the first dot: photos.image gives connection photos and
            // field image, while image alone uses the report's main data.
            const int dot = int(field.indexOf(QLatin1Char('.')));
            picture.field = dot < 0 ? field : field.mid(dot + 1);
            picture.connection = dot < 0 ? QString() : field.left(dot);
            // Pictures keep their aspect ratio unless the stretch flag is present.
            picture.keepAspect = !st.hasFlag(QStringLiteral("stretch"));
            // Exactly one of file= and field= must be given; both or neither is rejected.
            if (picture.file.isEmpty() == picture.field.isEmpty())
                throw std::invalid_argument("a picture needs either file= or field=");
            m_band->items.emplace_back(picture);
        } else {
            throw std::invalid_argument("unknown statement " + st.keyword.toStdString());
        }
    }

    // Closes the report. Text boxes with no positive width are widened to the end of a detail
    // column, the connections named by items are checked, and the layout is moved into the
    // project.
    void endReport()
    {
        ReportLayout &report = *m_report;
        const double contentWidth = report.contentRect().width();
        for (Band &b : report.bands) {
            // Example: with a content width of 500 points, 2 columns and a gap of 20, each cell is
            // (500 − 20) / 2 = 240 points, so a text at x = 40 gets width 200. A band with one
            // column uses the whole content width.
            const double cellWidth = (contentWidth - b.columnGap * (b.columns - 1)) / b.columns;
            for (LayoutItem &item : b.items) {
                if (auto *text = std::get_if<TextItem>(&item); text && text->box.width() <= 0)
                    text->box.setWidth(cellWidth - text->box.x());
            }
            checkConnections(b);
        }
        // The detail band repeats per data row, so it needs at least one data statement.
        if (report.band(BandKind::Detail) && report.connections.isEmpty())
            throw std::invalid_argument("report " + report.name.toStdString()
                                        + " has a detail band but no data connection");
        project.reports.push_back(std::move(report));
        // Resetting leaves the reader outside a report, so the next statement must be a new
        // "report".
        m_report.reset();
        m_band = nullptr;
    }

    void checkConnection(const QString &connection)
    {
        // Names are compared ignoring case; an empty connection stands for the report's main data
        // and is always accepted.
        if (!connection.isEmpty() && !m_report->connections.contains(connection, Qt::CaseInsensitive))
            throw std::invalid_argument("connection " + connection.toStdString()
                                        + " is not among the report's data");
    }

    void checkConnections(const Band &b)
    {
        for (const LayoutItem &item : b.items) {
            if (const auto *text = std::get_if<TextItem>(&item)) {
                for (const TemplatePart &part : text->text.parts())
                    checkConnection(part.connection);
            } else if (const auto *picture = std::get_if<PictureItem>(&item)) {
                checkConnection(picture->connection);
            }
        }
    }
};

} // namespace

// lineNumber counts every line, blank or comment, so the number in the message matches the line in
// the file. A report left open at the end is reported with the last line's number.
ReportProjectDefinition readProject(const QString &text, const QString &source)
{
    Reader reader;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int lineNumber = 0;
    try {
        for (const QString &line : lines) {
            ++lineNumber;
            if (auto st = tokenize(line))
                reader.statement(*st);
        }
        reader.atEnd();
    } catch (const std::invalid_argument &e) {
        throw UserError(QStringLiteral("Erro no projeto de relatórios %1, linha %2: %3")
                            .arg(source).arg(lineNumber).arg(QString::fromStdString(e.what())));
    }
    return reader.project;
}

ReportProjectDefinition readProjectFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Não foi possível ler o projeto de relatórios \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The file is read whole and decoded as UTF-8; the quoted native path becomes the source named
    // in errors.
    return readProject(QString::fromUtf8(file.readAll()),
                       QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

} // namespace quorin::report
