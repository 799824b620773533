/*
 * Tests the spreadsheet export: the rules that pick a cell's number format by field type and a
 * free workbook name, then gera_planilha and exporta_grid_excel turning a grid into an xlsx file
 * that XlsxReader reads back. ExportFixture builds a three-row in-memory dataset with a grid over
 * it, points the program folder at the test environment, and records document-open requests in
 * `opened` so nothing is launched. Each export test scripts the save dialog's file name, runs the
 * export, then checks the Planilhas folder, the cells, the dialogs shown, and that the grid's
 * position and controls come back. RealSaveDialog puts the real file dialog in place of the
 * scripted one to see what happens when the chosen name is already taken.
 */
#include "platform/core/AbortError.h"
#include "platform/core/WindowsPath.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/Translations.h"
#include "shell/exportacao/SpreadsheetRules.h"
#include "shell/exportacao/U_ExportacaoBasico.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XlsxReader.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorin;
using data::FieldType;
using test::XlsxCell;
using test::XlsxReader;

namespace {

// Money groups thousands, keeps two decimals and shows negatives in red parentheses; Whole does
// the same with no decimals. Both are the values cellFormatFor is expected to return.
const QString Money = "#,##0.00_);[Red](#,##0.00)";
const QString Whole = "#,##0_);[Red](#,##0)";

} // namespace

TEST(SpreadsheetRules, NumberFormatByFieldType)
{
    // Floats and decimals get Money and every integer size gets Whole. Dates and times get fixed
    // day-month-year and 12-hour patterns. Text, memo and boolean fields get no number format at
    // all.
    const std::pair<FieldType, QString> table[] = {
        {FieldType::Float, Money},
        {FieldType::Decimal, Money},
        {FieldType::SmallInt, Whole},
        {FieldType::Integer, Whole},
        {FieldType::LargeInt, Whole},
        {FieldType::Date, "dd/mm/yyyy"},
        {FieldType::Time, "hh:mm:ss AM/PM"},
        {FieldType::DateTime, "dd/mm/yyyy hh:mm:ss AM/PM"},
        {FieldType::String, ""},
        {FieldType::FixedChar, ""},
        {FieldType::Memo, ""},
        {FieldType::Boolean, ""},
    };
    for (const auto &[type, format] : table) {
        // The enum is traced as an int so that a failing row names its type.
        SCOPED_TRACE(int(type));
        EXPECT_EQ(exportacao::cellFormatFor(type).numberFormat, format);
        // No data format is bold; only the title row is bold, as the export test below checks.
        EXPECT_FALSE(exportacao::cellFormatFor(type).bold);
    }
}

TEST(SpreadsheetRules, TakenNamesGetTheFirstFreeNumber)
{
    test::TestEnvironment env;
    const QString folder = env.root() + "/x";
    QDir().mkpath(folder);
    // The files are empty and their names differ in case and extension. This lets the cases show
    // that taken names are matched without regard to case, and that only .xlsx files count as
    // taken.
    for (const char *name : {"Dados.xlsx", "DADOS2.XLSX", "Nome1.xlsx", "Outro.xls"}) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString typed, path;
    };
    // "Dados" with Dados.xlsx and DADOS2.XLSX both present gets 3. "Nome1" gets 12 because the
    // number is appended, not incremented. Outro.xls does not block Outro.xlsx. The typed case is
    // kept in the result.
    const Case cases[] = {
        {"Dados", "Dados3.xlsx"},
        {"dados", "dados3.xlsx"},
        // Confirmed with its extension: the save dialog asked before replacing it.
        {"Dados.xlsx", "Dados.xlsx"},
        {"Dados.XLSX", "Dados.XLSX"},
        {"Nome1", "Nome12.xlsx"},
        {"Novo", "Novo.xlsx"},
        {"Novo.xlsx", "Novo.xlsx"},
        {"Outro", "Outro.xlsx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The function takes the full typed path and returns a full path with the .xlsx extension.
        EXPECT_EQ(exportacao::freeWorkbookName(folder + "/" + c.typed), folder + "/" + c.path);
    }
}

// A grid of orders over an in-memory dataset: a code, a 40-character name under a
// short caption, a value under a 25-character caption, a day, a hidden column.
class ExportFixture : public ::testing::Test
{
protected:
    // The program folder is set first so that Planilhas is created under this environment. The
    // opener records paths instead of opening files. The third row holds a null value and a null
    // day so that empty cells can be checked.
    void SetUp() override
    {
        setProgramFolder(env.programFolder());
        exportacao::setDocumentOpener([this](const QString &path) { opened << path; });
        rows.addField({.name = "COD", .type = FieldType::Integer});
        rows.addField({.name = "NOME", .type = FieldType::String, .size = 40});
        rows.addField({.name = "VALOR", .type = FieldType::Decimal, .scale = 2});
        rows.addField({.name = "DIA", .type = FieldType::Date});
        rows.addField({.name = "SEGREDO", .type = FieldType::String, .size = 10});
        rows.createDataSet();
        add(1, "ALFA", "1234.5", QDate(2026, 3, 1));
        add(2, "BETA", "-20.25", QDate(2026, 3, 31));
        add(3, "GAMA", QVariant(), QDate());
        grid.setDataSet(&rows);
        grid.addColumn("COD", "Cód.");
        grid.addColumn("NOME", "Nome");
        grid.addColumn("VALOR", "Valor total do pedido R$");
        grid.addColumn("DIA", "Data");
        // SEGREDO is hidden but still captioned, so the tests can show that hidden columns never
        // reach the sheet even when their caption is passed.
        grid.addColumn("SEGREDO", "Segredo").setVisible(false);
        rows.first();
    }

    // The opener lambda captures this, so it must be cleared before the fixture dies. Otherwise a
    // later export would write into a destroyed `opened` list.
    void TearDown() override
    {
        exportacao::setDocumentOpener({});
        setProgramFolder(QString());
    }

    void add(int code, const QString &name, const QVariant &value, const QDate &day)
    {
        rows.append();
        rows.fieldByName("COD")->setValue(code);
        rows.fieldByName("NOME")->setValue(name);
        rows.fieldByName("VALOR")->setValue(value);
        // A null QDate is stored as a null variant rather than as an invalid date.
        rows.fieldByName("DIA")->setValue(day.isValid() ? QVariant(day) : QVariant());
        rows.fieldByName("SEGREDO")->setValue("x");
        rows.post();
    }

    // Exports are written here, under the program folder.
    QString folder() const { return env.programFolder() + "Planilhas"; }
    QStringList savedFiles() const { return QDir(folder()).entryList(QDir::Files); }

    test::TestEnvironment env;
    ScriptedDialogs dialogs;
    data::ClientDataSet rows;
    data::DBGrid grid;
    QStringList opened;
};

TEST_F(ExportFixture, WritesTypedCellsWithFormatsTitlesAndWidths)
{
    // With Data moved to the front, the expected first cell is a date, which shows the sheet takes
    // its column order from the grid rather than from the captions list.
    grid.moveColumn(3, 0); // "Data" first: the sheet follows the grid's order
    // The dataset is left on its last row, so recNo being 1 afterwards shows that the export ends
    // on the first row and does not restore the old position.
    rows.last();
    dialogs.fileName(folder() + "/Pedidos");
    // "Segredo" names the hidden column, yet only four columns are written.
    gera_planilha(&grid, {"Data", "Cód.", "Nome", "Valor total do pedido R$", "Segredo"}, "  ", true, false);

    ASSERT_EQ(savedFiles(), QStringList{"Pedidos.xlsx"});
    XlsxReader book(folder() + "/Pedidos.xlsx");
    ASSERT_TRUE(book.isValid());
    EXPECT_EQ(book.sheetName(), "Plan1");
    EXPECT_EQ(book.rowTexts(0), (QStringList{"Data", "Cód.", "Nome", "Valor total do pedido R$"}));
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(book.cell(0, c).bold) << c;
    // Four rows: the title row plus the three records.
    EXPECT_EQ(book.rowCount(), 4);

    const XlsxCell day = book.cell(1, 0);
    EXPECT_EQ(day.kind, XlsxCell::Number);
    EXPECT_EQ(day.number, test::excelSerial(2026, 3, 1));
    EXPECT_EQ(day.format, "dd/mm/yyyy");
    EXPECT_FALSE(day.bold);
    EXPECT_EQ(book.cell(2, 0).number, test::excelSerial(2026, 3, 31));
    const XlsxCell code = book.cell(2, 1);
    EXPECT_EQ(code.kind, XlsxCell::Number);
    EXPECT_EQ(code.number, 2);
    EXPECT_EQ(code.format, Whole);
    EXPECT_EQ(book.cell(1, 2).kind, XlsxCell::Text);
    EXPECT_EQ(book.cell(1, 2).text, "ALFA");
    EXPECT_EQ(book.cell(1, 2).format, "");
    EXPECT_EQ(book.cell(1, 3).number, 1234.5);
    EXPECT_EQ(book.cell(1, 3).format, Money);
    EXPECT_EQ(book.cell(2, 3).number, -20.25);
    // This is the third record, GAMA, whose value and day are null.
    EXPECT_EQ(book.cell(3, 3).kind, XlsxCell::Empty) << "a null value leaves the cell empty";
    EXPECT_EQ(book.cell(3, 0).kind, XlsxCell::Empty);

    // Widths: the field's display width unless the caption is longer.
    const std::pair<int, double> widths[] = {{0, 10}, {1, 11}, {2, 40}, {3, 24}};
    for (const auto &[column, width] : widths) {
        EXPECT_GE(book.columnWidth(column), width) << column;
        EXPECT_LT(book.columnWidth(column), width + 1) << column;
    }

    EXPECT_EQ(rows.recNo(), 1) << "the grid stands on its first row";
    // Controls are re-enabled once the rows have been walked.
    EXPECT_FALSE(rows.controlsDisabled());
    // Two dialogs are shown: the save dialog, proposing folder/Planilha_QVT, and then the notice
    // naming the saved path after a carriage return.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].title, "Salvar planilha gerada pelo sistema " + applicationTitle());
    EXPECT_EQ(dialogs.shown()[0].text, QDir(folder()).filePath("Planilha_QVT"));
    EXPECT_EQ(dialogs.shown()[1].title, "Atenção - " + applicationTitle());
    EXPECT_EQ(dialogs.shown()[1].text, "Planilha salva no seguinte diretório" + QString(QChar(13)) + folder()
                                           + "/Pedidos.xlsx");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExportFixture, ChosenRowsAndCaptions)
{
    struct Case {
        const char *what;
        bool multiSelect;
        QList<int> selected;
        bool allRows;
        QStringList captions;
        QList<QStringList> expected;
    };
    // Rows 0 and 2 selected with allRows off export only ALFA and GAMA. A single-select grid
    // ignores its selection and yields titles only. No captions yields an empty sheet. Two columns
    // sharing the caption "Nome" are both written.
    const Case cases[] = {
        {"selected rows of a multi-select grid", true, {0, 2}, false, {"Nome"}, {{"Nome"}, {"ALFA"}, {"GAMA"}}},
        {"a single-select grid has no selection list", false, {1}, false, {"Nome"}, {{"Nome"}}},
        {"no column chosen", false, {}, true, {}, {}},
        {"two columns of one caption", false, {}, true, {"Nome"}, {{"Nome", "Nome"}, {"1", "ALFA"}, {"2", "BETA"}, {"3", "GAMA"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied because a leftover Parte.xlsx would make the export pick
        // Parte2.xlsx, and the reader would then open the previous case's workbook.
        QDir(folder()).removeRecursively();
        if (c.captions.size() == 1 && c.expected.value(0).size() == 2)
            grid.column(0).setTitle("Nome");
        // Sets or clears only the MultiSelect flag and keeps the other options.
        grid.setOptions(c.multiSelect ? grid.options() | data::DBGrid::MultiSelect
                                      : grid.options() & ~data::DBGrid::Options(data::DBGrid::MultiSelect));
        grid.clearSelection();
        for (int row : c.selected)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialogs.fileName(folder() + "/Parte");
        gera_planilha(&grid, c.captions, QString(), c.allRows, false);
        XlsxReader book(folder() + "/Parte.xlsx");
        ASSERT_TRUE(book.isValid());
        EXPECT_EQ(book.sheetName(), "Plan1");
        QList<QStringList> read;
        for (int r = 0; r < book.rowCount(); ++r)
            read << book.rowTexts(r);
        EXPECT_EQ(read, c.expected);
        grid.column(0).setTitle("Cód.");
    }
}

TEST_F(ExportFixture, CancelledSaveWritesNothing)
{
    // No file name is scripted, so the save dialog is cancelled. The Planilhas folder is still
    // created beforehand.
    gera_planilha(&grid, {"Nome"}, QString(), true, true);
    EXPECT_TRUE(QFileInfo(folder()).isDir()) << "the folder is made beside the program";
    EXPECT_TRUE(savedFiles().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, "save");
    EXPECT_TRUE(opened.isEmpty());
}

// The save dialog as the user has it, every other dialog scripted; every box the
// dialog raises is answered "Sim" and its text kept.
class RealSaveDialog : public ScriptedDialogs
{
public:
    RealSaveDialog()
    {
        // The timer polls the active modal widget every 10 ms. A QMessageBox raised inside the
        // file dialog's own modal loop gets its text recorded and is answered Yes.
        QObject::connect(&m_boxes, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        m_boxes.start(10);
    }
    QString saveFileName(const QString &caption, const QString &proposedPath, const QString &filter,
                         BareName bare) override
    {
        // The base call records the dialog in shown(); the real interactive dialog then supplies
        // the name.
        ScriptedDialogs::saveFileName(caption, proposedPath, filter, bare);
        return InteractiveDialogs().saveFileName(caption, proposedPath, filter, bare);
    }
    QStringList questions;

private:
    QTimer m_boxes;
};

// Accepting the proposed name over a workbook of that name takes the next number
// without asking; picking the existing workbook asks whether to replace it, and "Sim"
// replaces it.
TEST_F(ExportFixture, TheSaveDialogsNameIsTheOneWritten)
{
    // The replace question is checked in Portuguese, so Qt's translations must be installed.
    ASSERT_TRUE(installQtTranslations());
    // This local shadows the fixture's dialogs member, and the checks below read the local one.
    RealSaveDialog dialogs;
    QDir().mkpath(folder());
    const QString existing = folder() + "/Planilha_QVT.xlsx";
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is known so the test can show it survives the first export and is
        // replaced by the second.
        old.write("antiga");
    }
    // On the next modal this fills the dialog's file name field, if a name is given, and accepts;
    // with an empty name the proposed name is kept.
    const auto confirmName = [](const QString &name) {
        test::onNextModal([name](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (!name.isEmpty())
                dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
            static_cast<QDialog *>(dialog)->accept();
        });
    };

    // Accepting the proposed Planilha_QVT while Planilha_QVT.xlsx exists writes
    // Planilha_QVT2.xlsx, asks nothing and leaves the old file untouched.
    confirmName(QString());
    EXPECT_TRUE(gera_planilha(&grid, {"Nome"}, QString(), true, false));
    EXPECT_EQ(dialogs.questions, QStringList());
    EXPECT_EQ(savedFiles(), (QStringList{"Planilha_QVT.xlsx", "Planilha_QVT2.xlsx"}));
    EXPECT_EQ(dialogs.lastText(), "Planilha salva no seguinte diretório" + QString(QChar(13)) + folder() + "/Planilha_QVT2.xlsx");
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "antiga");
    old.close();

    // Typing the existing name with its extension makes the file dialog ask about replacing it.
    // The timer answers Yes, so the same file is overwritten and no new file appears.
    confirmName("Planilha_QVT.xlsx");
    EXPECT_TRUE(gera_planilha(&grid, {"Cód."}, QString(), true, false));
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains("Deseja substituí-la?")) << dialogs.questions[0].toStdString();
    EXPECT_EQ(savedFiles(), (QStringList{"Planilha_QVT.xlsx", "Planilha_QVT2.xlsx"}));
    EXPECT_EQ(XlsxReader(existing).rowTexts(0), QStringList{"Cód."});
    EXPECT_EQ(dialogs.lastText(), "Planilha salva no seguinte diretório" + QString(QChar(13)) + existing);
}

// A workbook the disk cannot take whole is said as not saved, with the system's
// reason, and none is left.
TEST_F(ExportFixture, AFullDiskKeepsNoWorkbookAndSaysSo)
{
    // A tiny mounted disk backs the folder. When it cannot be mounted the test returns early
    // without checking anything.
    const test::SmallDisk disk(folder(), "64k");
    if (!disk.mounted("AFullDiskKeepsNoWorkbookAndSaysSo"))
        return;
    ASSERT_TRUE(disk.fill(1024));
    const QString path = folder() + "/Cheio.xlsx";
    dialogs.fileName(path);
    try {
        gera_planilha(&grid, {"Nome", "Cód.", "Valor total do pedido R$", "Data"}, QString(), true, false);
        ADD_FAILURE() << "a cut workbook was said saved";
    } catch (const UserError &error) {
        // The error text carries the system's reason in Portuguese after the path.
        EXPECT_EQ(error.text(), "Não foi possível gravar a planilha " + path + ": Não há mais espaço no dispositivo");
    }
    // Only the file already on the disk remains, so the cut workbook was deleted.
    EXPECT_EQ(savedFiles(), QStringList("ocupado"));
    // No success notice follows the save dialog.
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the save dialog";
}

TEST_F(ExportFixture, ErrorWhileWritingRestoresTheGrid)
{
    int scrolls = 0;
    // The second scroll throws partway through reading the rows.
    rows.afterScroll = [&](data::DataSet &) {
        if (++scrolls == 2)
            throw UserError("falha de leitura");
    };
    dialogs.fileName(folder() + "/Falha");
    EXPECT_THROW(gera_planilha(&grid, {"Nome", "Cód."}, QString(), true, false), UserError);
    rows.afterScroll = nullptr;
    EXPECT_FALSE(rows.controlsDisabled());
    EXPECT_EQ(rows.recNo(), 1);
    // Not even the save dialog was shown, so the rows are read before any question is raised, and
    // a failure there ends the export first.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "nothing asked or saved";
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(ExportFixture, ChooserListsVisibleColumnsAndOpensTheWorkbook)
{
    // The chooser lists only visible columns, all checked, with all rows on and viewing off. The
    // handler unchecks Cód., turns viewing on and confirms with BitBtn1.
    dialogs.onModal([](QDialog *window) {
        auto *chooser = qobject_cast<TfrmExportacaoBasico *>(window);
        EXPECT_EQ(chooser, frmExportacaoBasico);
        EXPECT_EQ(chooser->windowTitle(), "frmExportacaoBasico");
        QStringList lines;
        for (int i = 0; i < chooser->CheckListBox1->count(); ++i) {
            lines << chooser->CheckListBox1->item(i)->text();
            EXPECT_EQ(chooser->CheckListBox1->item(i)->checkState(), Qt::Checked);
        }
        EXPECT_EQ(lines, (QStringList{"Cód.", "Nome", "Valor total do pedido R$", "Data"}));
        EXPECT_TRUE(chooser->cbxtodosregistros->isChecked());
        EXPECT_FALSE(chooser->cbxVisualizar->isChecked());
        EXPECT_EQ(chooser->BitBtn2->text(), "Cancelar") << "in the users' language";
        chooser->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        chooser->cbxVisualizar->setChecked(true);
        chooser->BitBtn1->click();
        return chooser->result();
    });
    dialogs.fileName(folder() + "/Escolha");
    EXPECT_TRUE(exporta_grid_excel(&grid));
    // The chooser form is released once the export ends.
    EXPECT_EQ(frmExportacaoBasico, nullptr);
    XlsxReader book(folder() + "/Escolha.xlsx");
    EXPECT_EQ(book.rowTexts(0), (QStringList{"Nome", "Valor total do pedido R$", "Data"}));
    // Viewing was checked, so the saved workbook was passed to the opener.
    EXPECT_EQ(opened, QStringList{folder() + "/Escolha.xlsx"});

    dialogs.clear();
    // This time the chooser returns without a click, which counts as a cancel: the export returns
    // false and only the chooser was shown.
    dialogs.onModal([](QDialog *window) { return qobject_cast<TfrmExportacaoBasico *>(window)->result(); });
    EXPECT_FALSE(exporta_grid_excel(&grid));
    EXPECT_EQ(dialogs.shown().size(), 1) << "a cancelled chooser exports nothing";
}
