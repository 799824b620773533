/*
 * Exports a data grid to an Excel workbook. exporta_grid_excel fills the chooser dialog from the
 * grid's visible columns and passes the ticked captions and the two options to gera_planilha.
 * gera_planilha writes the workbook into a temporary folder while the grid's controls are held
 * still. It then asks for a name, copies the file there whole and can open it. The global
 * frmExportacaoBasico points at the chooser only while exporta_grid_excel runs.
 */
#include "shell/exportacao/U_ExportacaoBasico.h"

#include "platform/core/AbortError.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/WholeFile.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "shell/exportacao/SpreadsheetRules.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>
#include <utility>

TfrmExportacaoBasico *frmExportacaoBasico = nullptr;

using namespace quorin;
using data::DBGrid;
using data::Field;
using data::FieldType;

TfrmExportacaoBasico::TfrmExportacaoBasico(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frmExportacaoBasico"));
    setWindowTitle(QStringLiteral("frmExportacaoBasico"));
    Label1 = new QLabel(QStringLiteral("&Campos para exportação"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    Label1->setBuddy(CheckListBox1);
    cbxtodosregistros = new QCheckBox(QStringLiteral("Todos registros"), this);
    cbxtodosregistros->setObjectName(QStringLiteral("cbxtodosregistros"));
    // All rows is the default. Unticking it exports only the rows the grid has selected.
    cbxtodosregistros->setChecked(true);
    cbxVisualizar = new QCheckBox(QStringLiteral("Visualizar documento após exportação"), this);
    cbxVisualizar->setObjectName(QStringLiteral("cbxVisualizar"));
    BitBtn1 = new BitmapButton(QStringLiteral("&OK"), this, BitmapButton::Ok);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new BitmapButton(BitmapButton::Cancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CheckListBox1);
    layout->addWidget(cbxtodosregistros);
    layout->addWidget(cbxVisualizar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    // exporta_grid_excel exports only when execModal returns Accepted, which only the OK button
    // gives.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmExportacaoBasico::carrega_colunas(DBGrid *grid)
{
    CheckListBox1->clear();
    for (int i = 0; i < grid->columnCount(); ++i) {
        // A line keeps only the column's title. gera_planilha matches captions by text, so when
        // two visible columns share a ticked title, both are exported.
        if (!grid->column(i).isVisible())
            continue;
        // The item is created with the list as its parent, so clear() at the start frees the lines
        // of an earlier fill.
        auto *line = new QListWidgetItem(grid->column(i).title(), CheckListBox1);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Checked);
    }
}

QStringList TfrmExportacaoBasico::itens_marcados() const
{
    QStringList ticked;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        // Captions come back in list order, which is grid column order.
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            ticked << CheckListBox1->item(i)->text();
    }
    return ticked;
}

bool exporta_grid_excel(DBGrid *grid)
{
    // The chooser is freed and the global cleared however the export ends.
    std::unique_ptr<TfrmExportacaoBasico> chooser(frmExportacaoBasico = new TfrmExportacaoBasico());
    // Clear is declared after chooser, so it is destroyed first. The global is null before the
    // window is deleted, whether the function returns or throws.
    struct Clear {
        ~Clear() { frmExportacaoBasico = nullptr; }
    } clear;
    chooser->carrega_colunas(grid);
    if (DialogService::current().execModal(chooser.get()) != QDialog::Accepted)
        return false;
    // The prefix is passed empty, so the sheet is named "Plan1".
    return gera_planilha(grid, chooser->itens_marcados(), QString(), chooser->cbxtodosregistros->isChecked(),
                         chooser->cbxVisualizar->isChecked());
}

namespace {

// An exported column: where it goes, its field and type, and its cell look made once.
struct Column {
    int sheetColumn;
    Field *field;
    FieldType type;
    xlsx::Style style;
};

void writeCell(xlsx::Workbook &book, int row, const Column &column)
{
    // The value is read once and converted from the row's own copy.
    const QVariant value = column.field->value();
    if (data::convert::isNull(value))
        return;
    switch (column.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Decimal:
        // Every numeric type, integers included, is written as a floating number. The column's
        // style decides whether decimals show.
        book.writeNumber(row, column.sheetColumn, data::convert::toFloat(value), column.style);
        break;
    case FieldType::Date:
        // A date is written with a null time and a time with a null date, so each cell holds only
        // its own part.
        book.writeDateTime(row, column.sheetColumn, data::convert::toDate(value), QTime(), column.style);
        break;
    case FieldType::Time:
        book.writeDateTime(row, column.sheetColumn, QDate(), data::convert::toTime(value), column.style);
        break;
    case FieldType::DateTime: {
        const QDateTime when = data::convert::toDateTime(value);
        book.writeDateTime(row, column.sheetColumn, when.date(), when.time(), column.style);
        break;
    }
    // Text, booleans and any other type are written as their text.
    default:
        book.writeText(row, column.sheetColumn, data::convert::toText(value), column.style);
        break;
    }
}

// While rows are written the grid does not follow the dataset; afterwards it shows
// the rows again from the first one, also when an error ends the writing.
class GridHeld
{
public:
    // The constructor stops the grid following the dataset. Only release turns that back on and
    // returns to the first row, whether it is called directly or from the destructor.
    explicit GridHeld(data::DataSet *dataSet) : m_dataSet(dataSet) { m_dataSet->disableControls(); }
    ~GridHeld()
    {
        if (!m_dataSet)
            return;
        // Destructors are implicitly noexcept, so an exception escaping here would end the
        // program.
        try {
            release();
        } catch (...) {
            // The error that ended the writing is the one reported.
        }
    }
    void release()
    {
        // The pointer is cleared before anything can fail, so when release throws, the destructor
        // does not try again.
        data::DataSet *dataSet = std::exchange(m_dataSet, nullptr);
        dataSet->enableControls();
        if (dataSet->isActive())
            dataSet->first();
    }

private:
    data::DataSet *m_dataSet;
};

QString workbookFolder()
{
    // The folder is created, parents included, when it does not exist yet; it is only the save
    // dialog's starting place.
    const QString folder = programFolder() + QStringLiteral("Planilhas");
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}

} // namespace

bool gera_planilha(DBGrid *grid, const QStringList &captions, const QString &prefixo, bool todosRegistros,
                   bool visualizar)
{
    data::DataSet *dataSet = grid->dataSet();
    // A blank prefix gives the first sheet "Plan1"; the prefix "Vendas" gives "Vendas1".
    const QString prefix = prefixo.trimmed().isEmpty() ? QStringLiteral("Plan") : prefixo;
    // The workbook is written to a temporary folder first. QTemporaryDir removes it when the
    // function ends, so a failed or cancelled export leaves no file behind.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw UserError(QStringLiteral("Não foi possível criar a pasta temporária da planilha."));
    const QString written = scratch.filePath(QStringLiteral("planilha.xlsx"));
    {
        xlsx::Workbook book(written, prefix + QLatin1Char('1'));
        const xlsx::Style title = book.style({QString(), true});
        std::vector<Column> columns;
        for (int i = 0; i < grid->columnCount(); ++i) {
            data::DBGridColumn gridColumn = grid->column(i);
            Field *field = gridColumn.field();
            const QString caption = gridColumn.title();
            // A column is skipped when it is hidden, has no field or its caption is not ticked.
            // sheetColumn is the count so far, so exported columns sit side by side: with grid
            // columns A hidden, B and C ticked, B goes to 0 and C to 1.
            if (!gridColumn.isVisible() || !field || !captions.contains(caption))
                continue;
            const int sheetColumn = int(columns.size());
            book.writeText(0, sheetColumn, caption, title);
            const int width = exportacao::displayWidth(*field);
            // The width is the larger of the caption's length and the field's display width.
            // "Descrição do Produto" (20) on a 40-character field gives 40.
            book.setColumnWidth(sheetColumn, caption.size() < width ? width : caption.size());
            const FieldType type = field->dataType();
            // Each column's style is made once here and reused for every row.
            columns.push_back({sheetColumn, field, type, book.style(exportacao::cellFormatFor(type))});
        }
        {
            GridHeld held(dataSet);
            // Row 0 holds the titles, so data starts at row 1.
            int row = 1;
            const auto writeRow = [&] {
                for (const Column &column : columns)
                    writeCell(book, row, column);
                ++row;
            };
            if (todosRegistros) {
                dataSet->first();
                // The count is read once after moving to the first row, and it bounds how many
                // rows are written.
                const int count = dataSet->recordCount();
                for (int i = 0; i < count; ++i) {
                    writeRow();
                    dataSet->next();
                }
            } else if (grid->options() & DBGrid::MultiSelect) {
                for (const data::Bookmark &mark : grid->selectedRows()) {
                    dataSet->gotoBookmark(mark);
                    writeRow();
                }
            }
            // Releasing here rather than in the destructor lets an error in re-enabling or in
            // moving to the first row reach the caller.
            held.release();
        }
        book.save();
    }

    const QString folder = workbookFolder();
    const QString typed = DialogService::current().saveFileName(
        QStringLiteral("Salvar planilha gerada pelo sistema ") + applicationTitle(),
        QDir(folder).filePath(QStringLiteral("Planilha_QVT")), QStringLiteral("(Execel .xlsx) (*.xlsx)"),
        BareName::StaysBare);
    // An empty name means the dialog was cancelled; the temporary workbook is dropped with its
    // folder.
    if (typed.isEmpty())
        return false;
    // A bare name gets ".xlsx", or the first free numbered name when that one exists. A name typed
    // with its extension is used as it is.
    const QString path = exportacao::freeWorkbookName(typed);
    // A workbook the user chose to replace is replaced whole, or left as it was.
    QFile source(written);
    // An empty text means the file was written. Otherwise the text, from opening the temporary
    // file or from the save, goes into the error.
    const QString refused = source.open(QIODevice::ReadOnly) ? saveWholeFile(path, source.readAll())
                                                             : fileErrorText(source);
    if (!refused.isEmpty())
        throw UserError(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, refused));
    DialogService::current().message(QStringLiteral("Atenção - ") + applicationTitle(),
                                     QStringLiteral("Planilha salva no seguinte diretório") + QChar(13)
                                         + path,
                                     MessageIcon::None);
    // The workbook is opened only after it was saved and the message was shown.
    if (visualizar)
        exportacao::openDocument(path);
    return true;
}
