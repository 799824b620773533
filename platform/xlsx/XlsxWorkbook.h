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

    // Rows and columns count from 0.
    void writeText(int row, int column, const QString &text, const CellFormat &format = {});
    void writeNumber(int row, int column, double value, const CellFormat &format = {});
    // A date and time cell (a day, a time of day or both, as the format shows it).
    void writeDateTime(int row, int column, const QDateTime &value, const CellFormat &format = {});
    // Width in characters of the default font.
    void setColumnWidth(int column, double width);

    // Writes the file; throws UserError with the library's reason.
    void save();

private:
    lxw_format *format(const CellFormat &format);
    void check(int error, const char *what) const;

    QString m_path;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    bool m_saved = false;
};

} // namespace quorin::xlsx
