#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorin::test {

// One cell of a workbook as a spreadsheet program reads it.
struct XlsxCell {
    enum Kind { Empty, Number, Text } kind = Empty;
    QString text;       // the text of a text cell
    double number = 0;  // the value of a number (days and times: Excel serials)
    QString format;     // the number format code; "" for the general format
    bool bold = false;
};

// Reads back the first worksheet of an .xlsx file (unzipped with the unzip tool).
class XlsxReader
{
public:
    explicit XlsxReader(const QString &path);

    bool isValid() const { return m_valid; }
    QString sheetName() const { return m_sheetName; }
    XlsxCell cell(int row, int column) const; // from 0
    int rowCount() const { return m_rows; }    // rows with a cell
    int columnCount() const { return m_columns; }
    // The stored width of a column (from 0); 0 when the column keeps the default.
    double columnWidth(int column) const { return m_widths.value(column); }
    // The values of a row as text: numbers with up to 6 decimals, "" for empty cells.
    QStringList rowTexts(int row) const;

private:
    QHash<quint64, XlsxCell> m_cells;
    QHash<int, double> m_widths;
    QString m_sheetName;
    int m_rows = 0;
    int m_columns = 0;
    bool m_valid = false;
};

// An Excel serial day (1900 date system) for a day.
double excelSerial(int year, int month, int day);

} // namespace quorin::test
