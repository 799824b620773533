#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace quorin::xlsx {

// A cell look: a number format (Excel's invariant notation, "#,##0.00", "dd/mm/yyyy")
// and bold. Formats are made once per workbook and reused.
struct CellFormat {
    QString numberFormat;
    bool bold = false;
};

// A cell look made ready in one workbook (none: the general format). Made once and
// passed with every cell of a column, so writing a cell looks nothing up.
class Style
{
public:
    Style() = default;

private:
    friend class Workbook;
    explicit Style(lxw_format *format) : m_format(format) {}
    lxw_format *m_format = nullptr;
};

// An .xlsx workbook written row by row (rows in increasing order, as an export
// writes them) with one worksheet. Nothing reaches the file until save(); a workbook
// destroyed unsaved leaves no file and no temporary data behind.
class Workbook
{
public:
    // path: the file save() writes. Throws UserError when the library refuses.
    Workbook(const QString &path, const QString &sheetName);
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // The look of cells in this workbook; the same look gives the same style.
    Style style(const CellFormat &format);

    // Rows and columns count from 0.
    void writeText(int row, int column, const QString &text, Style style = {});
    void writeNumber(int row, int column, double value, Style style = {});
    // A date and time cell: a day at a time of day (midnight when the time is not
    // valid), or a time of day alone when the day is not valid.
    void writeDateTime(int row, int column, const QDate &day, const QTime &time, Style style = {});
    // Width in characters of the default font.
    void setColumnWidth(int column, double width);

    // Writes the file; throws UserError with the library's reason.
    void save();

private:
    void check(int error, const char *what) const;

    QString m_path;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    bool m_saved = false;
};

} // namespace quorin::xlsx
