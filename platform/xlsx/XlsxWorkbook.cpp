/*
 * Wraps a libxlsxwriter workbook with a single worksheet behind Qt types. Each library error
 * becomes a UserError with a Portuguese message. The constructor opens the workbook in
 * constant-memory mode and adds the sheet, and style() caches one format per look. save() closes
 * the workbook, which writes the file. When save() has not run, the destructor closes the workbook
 * instead and removes the file it leaves.
 */
#include "platform/xlsx/XlsxWorkbook.h"

#include "platform/core/AbortError.h"

#include <QFile>
#include <xlsxwriter.h>

namespace quorin::xlsx {

Workbook::Workbook(const QString &path, const QString &sheetName)
    : m_path(path)
{
    // Rows are written in order, so the library keeps one row in memory at a time.
    lxw_workbook_options options{};
    // In this mode cells have to be written in increasing row order.
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    m_workbook = workbook_new_opt(file.constData(), &options);
    if (!m_workbook)
        throw UserError(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
    if (!m_sheet) {
        workbook_close(m_workbook);
        // Closing frees the library's data, and the file that closing may have left is removed
        // before the error is thrown.
        QFile::remove(path);
        throw UserError(QStringLiteral("Nome de planilha inválido: %1").arg(sheetName));
    }
}

Workbook::~Workbook()
{
    if (m_saved)
        return;
    // Closing is the only way to free the library's data; the file it leaves is removed.
    workbook_close(m_workbook);
    QFile::remove(m_path);
}

void Workbook::check(int error, const char *what) const
{
    if (error != LXW_NO_ERROR)
        throw UserError(QStringLiteral("Planilha: %1: %2")
                            .arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

Style Workbook::style(const CellFormat &look)
{
    // Neither a number format nor bold gives the null format, which is the general look.
    if (look.numberFormat.isEmpty() && !look.bold)
        return Style();
    // The "|" separates bold from the format text: bold "#,##0.00" is keyed "B|#,##0.00" and plain
    // "#,##0.00" is keyed "|#,##0.00".
    const QString key = (look.bold ? QStringLiteral("B|") : QStringLiteral("|")) + look.numberFormat;
    if (lxw_format *made = m_formats.value(key))
        return Style(made);
    // The format belongs to the workbook, so the cache never frees it.
    lxw_format *made = workbook_add_format(m_workbook);
    if (look.bold)
        format_set_bold(made);
    if (!look.numberFormat.isEmpty())
        format_set_num_format(made, look.numberFormat.toUtf8().constData());
    m_formats.insert(key, made);
    return Style(made);
}

void Workbook::writeText(int row, int column, const QString &text, Style style)
{
    // The temporary UTF-8 array lives until the end of the full expression, so the pointer stays
    // valid during the call.
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                 style.m_format),
          "texto");
}

void Workbook::writeNumber(int row, int column, double value, Style style)
{
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, style.m_format), "número");
}

void Workbook::writeDateTime(int row, int column, const QDate &d, const QTime &t, Style style)
{
    lxw_datetime when{};
    // A time of day alone is a fraction of a day (year 0 in the library's terms).
    if (d.isValid()) {
        // A valid day with an invalid time leaves hour, minute and second at zero, which is
        // midnight.
        when.year = d.year();
        when.month = d.month();
        when.day = d.day();
    }
    if (t.isValid()) {
        when.hour = t.hour();
        when.min = t.minute();
        // Milliseconds become fractional seconds: 12:30:05.250 gives sec 5.25.
        when.sec = t.second() + t.msec() / 1000.0;
    }
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &when, style.m_format), "data");
}

void Workbook::setColumnWidth(int column, double width)
{
    // The first and last column are the same, so only that column's width changes; the null format
    // leaves the cells' own looks.
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr), "largura");
}

void Workbook::save()
{
    // Set before closing, so the destructor never closes the workbook a second time, even when
    // this close fails.
    m_saved = true;
    const lxw_error error = workbook_close(m_workbook);
    if (error != LXW_NO_ERROR) {
        // A failed close may leave a partial file, which is removed before the error is thrown.
        QFile::remove(m_path);
        check(error, "gravação");
    }
}

} // namespace quorin::xlsx
