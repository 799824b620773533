/*
 * Reads an .xlsx file by pulling entries out through the external unzip tool and parsing them with
 * QXmlStreamReader. The styles and shared strings are read into lookup lists first. The workbook
 * gives the name of the first sheet, and sheet1.xml is then walked once, building each cell from
 * its c element and storing it in a hash when the element closes.
 */
#include "tests/support/XlsxReader.h"

#include <QDate>
#include <QProcess>
#include <QXmlStreamReader>

namespace quorin::test {

namespace {

// Returns an empty array on a timeout, a failed start or a nonzero exit, which includes an entry
// missing from the archive.
QByteArray entry(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

quint64 key(int row, int column)
{
    // The row goes in the bits above 20 and the column in the low 20 bits, so row 3, column 2
    // gives 3·1048576+2 = 3145730.
    return (quint64(row) << 20) | quint64(column);
}

// "AB12" -> row 11, column 27 (from 0).
void splitReference(const QString &ref, int &row, int &column)
{
    column = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        column = column * 26 + (ref[i++].unicode() - 'A' + 1);
    // An empty reference leaves both column and row at -1.
    column -= 1;
    row = ref.mid(i).toInt() - 1;
}

const QHash<int, QString> &builtInFormats()
{
    // The built-in formats listed here are the only ones known; any other built-in id later falls
    // back to "" (general) through value().
    static const QHash<int, QString> formats{{0, QString()}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
                                             {14, "mm-dd-yy"}};
    return formats;
}

struct Styles {
    QList<QString> formats; // per cell style
    QList<bool> bold;
};

Styles readStyles(const QByteArray &xml)
{
    QHash<int, QString> codes = builtInFormats();
    QList<bool> fontBold;
    Styles styles;
    QXmlStreamReader r(xml);
    QString section;
    // section remembers the last fonts, cellXfs or cellStyleXfs element opened, so xf entries
    // under cellStyleXfs are skipped. Each font starts as not bold, and a b element inside it
    // marks it bold. The style list therefore lines up with a cell's s index.
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        if (name == "numFmt")
            codes.insert(r.attributes().value("numFmtId").toInt(), r.attributes().value("formatCode").toString());
        else if (name == "fonts" || name == "cellXfs" || name == "cellStyleXfs")
            section = name;
        else if (name == "font" && section == "fonts")
            fontBold << false;
        else if (name == "b" && section == "fonts" && !fontBold.isEmpty())
            fontBold.last() = true;
        else if (name == "xf" && section == "cellXfs") {
            // An unknown numFmtId gives "" and an out-of-range fontId gives false.
            styles.formats << codes.value(r.attributes().value("numFmtId").toInt());
            styles.bold << fontBold.value(r.attributes().value("fontId").toInt());
        }
    }
    return styles;
}

QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each si starts a string, and every t inside it is appended, which joins rich-text runs
        // into one text.
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings << QString();
        else if (r.isStartElement() && r.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += r.readElementText();
    }
    return strings;
}

} // namespace

XlsxReader::XlsxReader(const QString &path)
{
    const QByteArray sheet = entry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray workbook = entry(path, QStringLiteral("xl/workbook.xml"));
    if (sheet.isEmpty() || workbook.isEmpty())
        return;
    // Styles and shared strings are optional. If they are missing, the lists are empty, so cells
    // fall back to the general format, not bold and empty shared text.
    const Styles styles = readStyles(entry(path, QStringLiteral("xl/styles.xml")));
    const QStringList shared = readSharedStrings(entry(path, QStringLiteral("xl/sharedStrings.xml")));

    QXmlStreamReader w(workbook);
    while (!w.atEnd()) {
        w.readNext();
        if (w.isStartElement() && w.name() == QLatin1String("sheet")) {
            m_sheetName = w.attributes().value("name").toString();
            break;
        }
    }

    QXmlStreamReader r(sheet);
    int row = 0, column = 0;
    QString type;
    XlsxCell current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            if (name == "col") {
                const int min = r.attributes().value("min").toInt();
                const int max = r.attributes().value("max").toInt();
                // The min and max attributes count from 1, while the widths are stored counting
                // from 0.
                for (int c = min; c <= max; ++c)
                    m_widths.insert(c - 1, r.attributes().value("width").toDouble());
            } else if (name == "c") {
                splitReference(r.attributes().value("r").toString(), row, column);
                type = r.attributes().value("t").toString();
                const int style = r.attributes().value("s").toInt();
                current = XlsxCell();
                current.format = styles.formats.value(style);
                current.bold = styles.bold.value(style);
            } else if (name == "v") {
                const QString v = r.readElementText();
                // t="s" is an index into the shared strings and t="str" is literal text. Any other
                // type, booleans included, is parsed as a number.
                if (type == "s") {
                    current.kind = XlsxCell::Text;
                    current.text = shared.value(v.toInt());
                } else if (type == "str") {
                    current.kind = XlsxCell::Text;
                    current.text = v;
                } else {
                    current.kind = XlsxCell::Number;
                    current.number = v.toDouble();
                }
            } else if (name == "t" && type == "inlineStr") {
                current.kind = XlsxCell::Text;
                current.text += r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // A cell is stored only when its element closes, once its value and style are both
            // known. The row and column counts are one past the largest index seen, not the number
            // of cells.
            m_cells.insert(key(row, column), current);
            m_rows = std::max(m_rows, row + 1);
            m_columns = std::max(m_columns, column + 1);
        }
    }
    // Stays false after the early return above, as well as on an XML error in the sheet.
    m_valid = !r.hasError();
}

XlsxCell XlsxReader::cell(int row, int column) const
{
    return m_cells.value(key(row, column));
}

QStringList XlsxReader::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < m_columns; ++c) {
        const XlsxCell v = cell(row, c);
        // Numbers are written with 15 significant digits in %g style, so 1234.5 gives "1234.5".
        texts << (v.kind == XlsxCell::Text     ? v.text
                  : v.kind == XlsxCell::Number ? QString::number(v.number, 'g', 15)
                                               : QString());
    }
    return texts;
}

double excelSerial(int year, int month, int day)
{
    // Day 0 is 1899-12-30, so 2000-01-01 gives 36526.
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

} // namespace quorin::test
