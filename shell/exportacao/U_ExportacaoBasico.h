#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
namespace quorin { class BitmapButton; }
namespace quorin::data { class DBGrid; }

// The column chooser of the spreadsheet export: one ticked line per visible grid
// column, all rows or the selected ones, and whether to open the workbook afterwards.
class TfrmExportacaoBasico : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit TfrmExportacaoBasico(QWidget *parent = nullptr);

    // One line per visible column of the grid, in column order, all ticked.
    void carrega_colunas(quorin::data::DBGrid *grid);
    // The ticked captions.
    QStringList itens_marcados() const;

    QLabel *Label1;
    QListWidget *CheckListBox1;
    QCheckBox *cbxtodosregistros;
    QCheckBox *cbxVisualizar;
    quorin::BitmapButton *BitBtn1;
    quorin::BitmapButton *BitBtn2;
};

extern TfrmExportacaoBasico *frmExportacaoBasico;

// Lets the user choose the columns of the grid and writes them to a workbook; false
// when the user cancelled the chooser or the save dialog.
bool exporta_grid_excel(quorin::data::DBGrid *grid);

// Writes the grid's visible columns whose captions are chosen (all rows, or the rows
// the grid has selected) to a workbook in the folder Planilhas beside the program,
// under the name the user confirms (false when the save dialog is cancelled); show
// opens it afterwards. The grid's dataset is back on its first row and showing its
// rows again when this returns or fails.
bool gera_planilha(quorin::data::DBGrid *grid, const QStringList &captions, const QString &prefixo,
                   bool todosRegistros, bool visualizar);
