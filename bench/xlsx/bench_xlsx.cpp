// The spreadsheet export against a bare libxlsxwriter loop over the same 100,000 cells
// (10,000 rows of ten columns: whole numbers, money, days and text), same formats,
// widths and library options. Both sides read values built before anything is timed:
// the export from the grid's dataset, the loop the same values already in the
// library's terms (numbers, days, UTF-8 text). Prints the ratio of the two times
// (goal: at most 1.2).

#include "platform/core/WindowsPath.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/exportacao/SpreadsheetRules.h"
#include "shell/exportacao/U_ExportacaoBasico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

using namespace quorin;
using data::FieldType;

namespace {

// Ten thousand rows of the ten Columns give the 100,000 cells; bareCells, bareLoop and main also
// hard-code the ten, so a new column means changing those literals too.
constexpr int Rows = 10000;

// size is passed on as the dataset field's size; only the string columns give a nonzero one.
struct ColumnDef {
    const char *name;
    FieldType type;
    int size;
};
const ColumnDef Columns[] = {{"COD", FieldType::Integer, 0},      {"NOME", FieldType::String, 40},
                             {"VALOR", FieldType::Decimal, 0},    {"DIA", FieldType::Date, 0},
                             {"QTD", FieldType::Integer, 0},      {"CIDADE", FieldType::String, 30},
                             {"TOTAL", FieldType::Decimal, 0},    {"ENTREGA", FieldType::Date, 0},
                             {"PEDIDO", FieldType::Integer, 0},   {"OBS", FieldType::String, 20}};

// The same row and column always give the same value, so both sides see equal data. For row 3: COD
// gives 3 * 7 + 0 = 21, VALOR gives (3 % 997) * 325 - 10000 = -9025 with 2 as the decimal's scale,
// and NOME gives "TEXTO 3 NOME". Money repeats every 997 rows and is negative for low remainders.
// Days repeat every 365 rows.
QVariant valueOf(int row, int column)
{
    switch (Columns[column].type) {
    case FieldType::Integer: return row * 7 + column;
    case FieldType::Decimal: return QVariant::fromValue(data::Decimal(qint64(row % 997) * 325 - 10000, 2));
    case FieldType::Date: return QDate(2026, 1, 1).addDays(row % 365);
    default: return QStringLiteral("TEXTO %1 %2").arg(row).arg(Columns[column].name);
    }
}

double exportThroughChooserPath(data::DBGrid &grid, const QString &folder)
{
    ScriptedDialogs dialogs;
    dialogs.fileName(folder + "/Planilhas/bench");
    QFile::remove(folder + "/Planilhas/bench.xlsx");
    QElapsedTimer timer;
    timer.start();
    QStringList captions;
    for (const ColumnDef &c : Columns)
        captions << QString::fromLatin1(c.name);
    gera_planilha(&grid, captions, QString(), true, false);
    return timer.nsecsElapsed() / 1e6;
}

// The cells as the library takes them: a number, a day or UTF-8 text (in one block,
// each ending with a zero byte).
struct BareCell {
    double number = 0;
    lxw_datetime day{};
    // An offset rather than a pointer, because the texts block grows while it is filled and a
    // reallocation would leave earlier pointers dangling.
    qsizetype text = 0; // where its text starts
};
struct BareCells {
    std::vector<BareCell> cells;
    QByteArray texts;
};

// values is row-major, so index i is column i % 10. For example, i = 23 is row 2, column 3 (DIA)
// and fills day. Only the member matching the column's type is set. The conversion happens here so
// that no timed run pays for it.
BareCells bareCells(const QVector<QVariant> &values)
{
    BareCells bare;
    std::vector<BareCell> &cells = bare.cells;
    cells.resize(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        switch (Columns[i % 10].type) {
        case FieldType::Integer: cells[i].number = v.toInt(); break;
        case FieldType::Decimal: cells[i].number = v.value<data::Decimal>().toDouble(); break;
        case FieldType::Date: {
            const QDate d = v.toDate();
            cells[i].day = {d.year(), d.month(), d.day(), 0, 0, 0};
            break;
        }
        default:
            cells[i].text = bare.texts.size();
            // Each string ends with its own zero byte, so constData() + offset is a valid C string
            // for worksheet_write_string.
            bare.texts += v.toString().toUtf8() + '\0';
        }
    }
    return bare;
}

double bareLoop(const QString &path, const BareCells &bare, const QVector<int> &widths)
{
    QFile::remove(path); // as the export's, the file is new
    QElapsedTimer timer;
    timer.start();
    lxw_workbook_options options{};
    // In constant-memory mode rows must be written in ascending order, which the row loop below
    // keeps.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Plan1");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    // One format per number format: the library looks a duplicate up again at every cell.
    lxw_format *formats[10];
    QHash<QString, lxw_format *> made;
    for (int c = 0; c < 10; ++c) {
        const QString code = exportacao::cellFormatFor(Columns[c].type).numberFormat;
        formats[c] = nullptr;
        // This either reuses the format already made for the same code or creates and records one.
        // A column whose code is empty keeps nullptr, the default format. Because the code depends
        // only on the column type, VALOR and TOTAL share one format.
        if (!code.isEmpty() && !(formats[c] = made.value(code))) {
            formats[c] = made[code] = workbook_add_format(book);
            format_set_num_format(formats[c], code.toUtf8().constData());
        }
    }
    for (int c = 0; c < 10; ++c) {
        // Row 0 holds the bold headers, so data row r goes to sheet row r + 1.
        worksheet_write_string(sheet, 0, lxw_col_t(c), Columns[c].name, bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    }
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < 10; ++c) {
            // r * 10 + c matches the row-major layout that bareCells built.
            const BareCell &cell = bare.cells[size_t(r) * 10 + c];
            switch (Columns[c].type) {
            case FieldType::Integer:
            case FieldType::Decimal:
                worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.number, formats[c]);
                break;
            case FieldType::Date:
                // The day lives in a const BareCells, while the library's signature takes a
                // non-const pointer.
                worksheet_write_datetime(sheet, lxw_row_t(r + 1), lxw_col_t(c), const_cast<lxw_datetime *>(&cell.day),
                                         formats[c]);
                break;
            default:
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), bare.texts.constData() + cell.text,
                                       nullptr);
            }
        }
    }
    // The timer stops only after close, so writing out the file counts on the bare side as it does
    // in the export.
    workbook_close(book);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The program folder points into the scratch directory, which is removed with it.
    setProgramFolder(folder.path() + "/");

    // Built once and read by both the dataset and bareCells, so both sides write identical values.
    QVector<QVariant> values;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 10; ++c)
            values << valueOf(r, c);
    data::ClientDataSet rows;
    for (const ColumnDef &c : Columns)
        rows.addField({.name = c.name, .type = c.type, .size = c.size, .scale = c.type == FieldType::Decimal ? 2 : 0});
    rows.createDataSet();
    for (int r = 0; r < Rows; ++r) {
        rows.append();
        for (int c = 0; c < 10; ++c)
            rows.field(c)->setValue(values[r * 10 + c]);
        rows.post();
    }
    data::DBGrid grid;
    grid.setDataSet(&rows);

    const BareCells cells = bareCells(values);
    QVector<int> widths;
    for (int c = 0; c < 10; ++c)
        widths << std::max(exportacao::displayWidth(*rows.field(c)), int(qstrlen(Columns[c].name)));
    // Keeping the best of five alternating runs per side drops runs slowed by other load. The 1e18
    // start lets the first run set each value.
    double ours = 1e18, bare = 1e18;
    for (int run = 0; run < 5; ++run) {
        ours = std::min(ours, exportThroughChooserPath(grid, folder.path()));
        bare = std::min(bare, bareLoop(folder.path() + "/bare.xlsx", cells, widths));
    }
    std::printf("cells: %d\nexport (gera_planilha) / bare libxlsxwriter loop: %.2f (goal <= 1.2)\n", Rows * 10,
                ours / bare);
    return 0;
}
