/*
 * Builds and consults the stored formulas that pair a finished product with the raw materials it
 * is made of. The first tab collects lines in the data module's cdsFormProd, held in memory until
 * btnSalvarClick hands them to FormulaStore. The second tab searches FORM_PROD in cdsConsulta,
 * whose SQL is rebuilt for each search. Editing a consulted product's formula moves its stored
 * lines into the first tab, and m_editedProduct and m_removed record that edit until clearFormula
 * resets them. The first tab's groups stay disabled until Nova or Editar Fórmula opens a formula.
 */
#include "production/windows/unt_formprod.h"

#include "platform/core/Clock.h"
#include "platform/data/Conversion.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldExit.h"
#include "platform/ui/LookupButton.h"
#include "platform/ui/SearchKeys.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "shell/unt_auxiliar.h"
#include "shell/unt_padraoconsulta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

quorin::production::Tfrm_formprod *frm_formprod = nullptr;

namespace quorin::production {

using data::Decimal;

namespace {
// The lines dataset belongs to dmProducao, not to this window, so its state outlives the window.
// That is why clearFormula and the finished handler cancel and close it explicitly.
data::ClientDataSet &lines() { return dmProducao->cds(QStringLiteral("cdsFormProd")); }

// The consultation: the product pairs of the stored formulas under one condition.
QString consultation(const QString &condition)
{
    // The condition is pasted into the SQL text, so callers pass only fixed conditions. A typed
    // code always enters through the :COD parameter.
    return QStringLiteral(
               "SELECT F.COD_PROD_ACAB, P.DES_PRODUTO, P.COD_PROD_FORN, F.QTD_PROD_ACAB, F.COD_PROD_MATPRI,"
               " MA.DES_PRODUTO AS DES_MATPRI, MA.COD_PROD_FORN AS COD_PROD_FORN_MP, F.QTD_PROD_MATPRI"
               " FROM FORM_PROD F"
               " JOIN PRODUTO P ON P.COD_EMP = 1 AND P.COD_PRODUTO = F.COD_PROD_ACAB"
               " JOIN PRODUTO MA ON MA.COD_EMP = 1 AND MA.COD_PRODUTO = F.COD_PROD_MATPRI"
               " WHERE %1 ORDER BY P.DES_PRODUTO, MA.DES_PRODUTO")
        .arg(condition);
}

QLineEdit *quantityField(const QString &name, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    acceptDecimalTyping(edit, 18, 8); // QTD_PROD_ACAB, QTD_PROD_MATPRI
    return edit;
}

QLineEdit *codeField(const QString &name, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    acceptWholeNumberTyping(edit);
    edit->setMaximumWidth(90);
    return edit;
}

// A code field with its lookup button, as one cell.
QWidget *codeCell(QLineEdit *code, QPushButton *lookup, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(code);
    row->addWidget(lookup);
    return cell;
}

// A product group: code, description, units per box, reference, quantity.
void productRow(QGridLayout *grid, int row, QWidget *parent, const QVector<QPair<QString, QWidget *>> &cells)
{
    for (int i = 0; i < cells.size(); ++i) {
        // Each pair takes one column: its label goes on row `row` and its widget on `row + 1`.
        // Five cells fill columns 0 to 4 of rows 0 and 1, leaving column 5 for the choice box.
        grid->addWidget(new QLabel(cells[i].first, parent), row, i);
        grid->addWidget(cells[i].second, row + 1, i);
    }
}
// A titled box of two choices side by side.
QGroupBox *choiceBox(const QString &name, const QString &title, QRadioButton *&first, const QString &firstText,
                     QRadioButton *&second, const QString &secondText, QWidget *parent)
{
    auto *box = named(new QGroupBox(title, parent), name);
    // Both buttons share the box as their parent, so Qt's auto-exclusivity makes them exclusive to
    // each other. The references hand the buttons back to the caller's members.
    first = new QRadioButton(firstText, box);
    second = new QRadioButton(secondText, box);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

Tfrm_formprod::Tfrm_formprod(QWidget *parent) : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_formprod"));
    setWindowTitle(QStringLiteral("[Q.V.T] - Cadastrar Fórmula"));
    resize(1000, 640);
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));

    // Tab 1: building and editing.
    auto *build = new QWidget;
    PageControl1->addTab(build, QStringLiteral("Cadastro de Fórmula"));
    GroupBox1 = named(new QGroupBox(QStringLiteral("  Informar Produto Acabado  "), build), QStringLiteral("GroupBox1"));
    edt1_codprodpa = codeField(QStringLiteral("edt1_codprodpa"), GroupBox1);
    btn1_buscaprodpa = new LookupButton(QStringLiteral("btn1_buscaprodpa"), GroupBox1);
    edt1_descprodpa = shownField(QStringLiteral("edt1_descprodpa"), GroupBox1);
    edt_qtdeembalpa = shownField(QStringLiteral("edt_qtdeembalpa"), GroupBox1);
    edt_refprodpa = shownField(QStringLiteral("edt_refprodpa"), GroupBox1);
    edtQtdProAcab = quantityField(QStringLiteral("edtQtdProAcab"), GroupBox1);
    auto *sterilisation = choiceBox(QStringLiteral("RdGrpTpEst"), QStringLiteral("  Tipo de esterilização  "), rbEto,
                                    QStringLiteral("  ETO"), rbRy, QStringLiteral("  RY"), GroupBox1);
    // Its two short items leave the box narrower than its title.
    sterilisation->setMinimumWidth(sterilisation->fontMetrics().horizontalAdvance(sterilisation->title()) + 24);
    auto *g1 = new QGridLayout(GroupBox1);
    productRow(g1, 0, GroupBox1,
               {{"Código", codeCell(edt1_codprodpa, btn1_buscaprodpa, GroupBox1)}, {"Descrição", edt1_descprodpa}, {"Qtde Emb.", edt_qtdeembalpa},
                {"Referência", edt_refprodpa}, {"Qtde", edtQtdProAcab}});
    // The choice box spans both rows of column 5, beside the five cells that productRow placed.
    g1->addWidget(sterilisation, 0, 5, 2, 1);
    // Only the description column stretches when the window widens.
    g1->setColumnStretch(1, 1);

    GroupBox2 = named(new QGroupBox(QStringLiteral("  Informar matéria prima que compõe o produto acabado"), build),
                      QStringLiteral("GroupBox2"));
    edt1_codprodmp = codeField(QStringLiteral("edt1_codprodmp"), GroupBox2);
    btn1_buscaprodmp = new LookupButton(QStringLiteral("btn1_buscaprodmp"), GroupBox2);
    edt1_descprodmp = shownField(QStringLiteral("edt1_descprodmp"), GroupBox2);
    edt1_qtdeembalmp = shownField(QStringLiteral("edt1_qtdeembalmp"), GroupBox2);
    edt1_refmp = shownField(QStringLiteral("edt1_refmp"), GroupBox2);
    edtQtdMatPrim = quantityField(QStringLiteral("edtQtdMatPrim"), GroupBox2);
    auto *kind = choiceBox(QStringLiteral("RdGrpTpMatPrima"), QStringLiteral("  Tipo de matéria prima  "), rbPrimaria,
                           QStringLiteral("  Primária"), rbSecundaria, QStringLiteral("  Secundária"), GroupBox2);
    auto *g2 = new QGridLayout(GroupBox2);
    productRow(g2, 0, GroupBox2,
               {{"Código", codeCell(edt1_codprodmp, btn1_buscaprodmp, GroupBox2)}, {"Descrição", edt1_descprodmp}, {"Qtde Emb.", edt1_qtdeembalmp},
                {"Referência", edt1_refmp}, {"Qtde", edtQtdMatPrim}});
    g2->addWidget(kind, 0, 5, 2, 1);
    g2->setColumnStretch(1, 1);

    BitBtn1 = named(new BitmapButton(QStringLiteral("Incluir item"), build), QStringLiteral("BitBtn1"));
    BitBtn3 = named(new BitmapButton(QStringLiteral("Excluir produto"), build), QStringLiteral("BitBtn3"));
    DBGrid1 = listGrid(QStringLiteral("DBGrid1"), build, lines(),
                       {{"COD_PROD_ACAB", "Cód. Prod."}, {"DESCRICAO2", "Produto Acabado"},
                        {"QTD_PROD_ACAB", "Qtd. Prod. Acab."}, {"COD_PROD_MATPRI", "Cód. Mat. Prima"},
                        {"DESCRICAO", "Matéria Prima"}, {"QTD_PROD_MATPRI", "Qtd. Mat. Prima"},
                        {"DATA_CAD", "Data Cadastro"}, {"TIPO_ESTERILIZACAO", "Tp Esterilização"},
                        {"TIPO_MAT_PRIMA", "Tp Mat. Prima"}});
    DBGrid1->setToolTip(QStringLiteral("Para excluir um item, selecione o mesmo e pressione CTRL + DELETE."));
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addWidget(BitBtn1);
    lineButtons->addStretch();
    lineButtons->addWidget(BitBtn3);
    auto *buildLayout = new QVBoxLayout(build);
    buildLayout->addWidget(GroupBox1);
    buildLayout->addWidget(GroupBox2);
    buildLayout->addLayout(lineButtons);
    buildLayout->addWidget(DBGrid1, 1);

    // Tab 2: consultation.
    auto *consult = new QWidget;
    PageControl1->addTab(consult, QStringLiteral("Consulta Fórmula Cadastrada"));
    auto *options = named(new QGroupBox(QStringLiteral("  Consultar por ?  "), consult), QStringLiteral("RadioGroup1"));
    rbConsAcabado = new QRadioButton(QStringLiteral("  Produto Acabado"), options);
    rbConsMatPrima = new QRadioButton(QStringLiteral("  Matéria Prima"), options);
    rbConsTodos = new QRadioButton(QStringLiteral("  Todos produtos com fórmula cadastrada"), options);
    auto *optionsLayout = new QVBoxLayout(options);
    for (QRadioButton *rb : {rbConsAcabado, rbConsMatPrima, rbConsTodos})
        optionsLayout->addWidget(rb);
    GroupBox3 = named(new QGroupBox(QStringLiteral("  Consultar Produto Acabado  "), consult), QStringLiteral("GroupBox3"));
    edt_consultaprodacab = codeField(QStringLiteral("edt_consultaprodacab"), GroupBox3);
    btn_pesq_consultaprodacab = new LookupButton(QStringLiteral("btn_pesq_consultaprodacab"), GroupBox3);
    edt_descconsulta_prodacab = shownField(QStringLiteral("edt_descconsulta_prodacab"), GroupBox3);
    auto *g3 = new QHBoxLayout(GroupBox3);
    g3->addWidget(edt_consultaprodacab);
    g3->addWidget(btn_pesq_consultaprodacab);
    g3->addWidget(edt_descconsulta_prodacab, 1);
    GroupBox4 = named(new QGroupBox(QStringLiteral("  Consultar matéria prima que compõe o produto acabado"), consult),
                      QStringLiteral("GroupBox4"));
    edt2_matprima = codeField(QStringLiteral("edt2_matprima"), GroupBox4);
    btn2_matprima = new LookupButton(QStringLiteral("btn2_matprima"), GroupBox4);
    edt2descprodmatprima = shownField(QStringLiteral("edt2descprodmatprima"), GroupBox4);
    auto *g4 = new QHBoxLayout(GroupBox4);
    g4->addWidget(edt2_matprima);
    g4->addWidget(btn2_matprima);
    g4->addWidget(edt2descprodmatprima, 1);
    spbConsultar = named(new BitmapButton(QStringLiteral("Consultar"), consult), QStringLiteral("spbConsultar"));
    spbConsultar->setToolTip(QStringLiteral("Click aqui para executar a pesquisa."));
    // The "1 = 0" condition returns no rows, so the dataset and DBGrid2 can be set up before any
    // search. spbConsultarClick replaces the SQL on each search.
    cdsConsulta = std::make_unique<data::SimpleDataSet>(dmProducao->connection(), consultation(QStringLiteral("1 = 0")));
    cdsConsulta->setObjectName(QStringLiteral("cdsConsulta"));
    DBGrid2 = listGrid(QStringLiteral("DBGrid2"), consult, *cdsConsulta,
                       {{"COD_PROD_ACAB", "Cód. Prod."}, {"DES_PRODUTO", "Descrição do Produto Acabado"},
                        {"COD_PROD_FORN", "Referência"}, {"QTD_PROD_ACAB", "Qtd."}, {"COD_PROD_MATPRI", "Cód. Prod."},
                        {"DES_MATPRI", "Descrição da Matéria Prima"}, {"COD_PROD_FORN_MP", "Referência"},
                        {"QTD_PROD_MATPRI", "Qtd."}});
    auto *consultTop = new QHBoxLayout;
    consultTop->addWidget(options);
    auto *consultGroups = new QVBoxLayout;
    consultGroups->addWidget(GroupBox3);
    consultGroups->addWidget(GroupBox4);
    consultTop->addLayout(consultGroups, 1);
    consultTop->addWidget(spbConsultar, 0, Qt::AlignBottom);
    auto *consultLayout = new QVBoxLayout(consult);
    consultLayout->addLayout(consultTop);
    consultLayout->addWidget(DBGrid2, 1);

    btnSalvar = named(new BitmapButton(QStringLiteral("&Salvar"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel), QStringLiteral("btnSair"));
    BtBtnNova = named(new BitmapButton(QStringLiteral("&Nova"), this), QStringLiteral("BtBtnNova"));
    BitBtn2 = named(new BitmapButton(QStringLiteral("&Editar Fórmula"), this), QStringLiteral("BitBtn2"));
    setCancelButton(btnSair);
    setDiscardButton(btnCancelar);
    auto *panel = new QHBoxLayout;
    for (QWidget *button : QList<QWidget *>{BtBtnNova, BitBtn2, btnSalvar, btnCancelar})
        panel->addWidget(button);
    panel->addStretch();
    panel->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(panel);

    // These are the fields each code check empties. checkProduct fills only the first three, so
    // the quantity field at index 3 is cleared and left for the user.
    const QVector<QLineEdit *> productShown = {edt1_descprodpa, edt_qtdeembalpa, edt_refprodpa, edtQtdProAcab};
    const QVector<QLineEdit *> materialShown = {edt1_descprodmp, edt1_qtdeembalmp, edt1_refmp, edtQtdMatPrim};
    connect(BtBtnNova, &QPushButton::clicked, this, guarded([this] { BtBtnNovaClick(); }));
    // Each lambda pairs a code field with its product type and the fields it fills. The same
    // lambda serves both the field's exit and its lookup button, so both paths check alike.
    const auto checkFinished = [this, productShown] {
        checkProduct(edt1_codprodpa, QStringLiteral("PA"), productShown);
    };
    const auto checkMaterial = [this, materialShown] {
        checkProduct(edt1_codprodmp, QStringLiteral("MP"), materialShown);
    };
    const auto checkConsultedProduct = [this] {
        checkProduct(edt_consultaprodacab, QStringLiteral("PA"), {edt_descconsulta_prodacab});
    };
    const auto checkConsultedMaterial = [this] {
        checkProduct(edt2_matprima, QStringLiteral("MP"), {edt2descprodmatprima});
    };
    connect(btn1_buscaprodpa, &QPushButton::clicked, this, guarded([this, checkFinished] {
                lookupProduct(edt1_codprodpa, QStringLiteral("PA"), checkFinished, edtQtdProAcab);
            }));
    connect(btn1_buscaprodmp, &QPushButton::clicked, this, guarded([this, checkMaterial] {
                lookupProduct(edt1_codprodmp, QStringLiteral("MP"), checkMaterial, edtQtdMatPrim);
            }));
    connect(btn_pesq_consultaprodacab, &QPushButton::clicked, this, guarded([this, checkConsultedProduct] {
                lookupProduct(edt_consultaprodacab, QStringLiteral("PA"), checkConsultedProduct, spbConsultar);
            }));
    connect(btn2_matprima, &QPushButton::clicked, this, guarded([this, checkConsultedMaterial] {
                lookupProduct(edt2_matprima, QStringLiteral("MP"), checkConsultedMaterial, spbConsultar);
            }));
    // Finishing the finished-product quantity unlocks the raw-material group, and finishing the
    // raw-material quantity enables Incluir item. editingFinished fires on Return or on focus
    // loss.
    connect(edtQtdProAcab, &QLineEdit::editingFinished, this, [this] { GroupBox2->setEnabled(true); });
    connect(edtQtdMatPrim, &QLineEdit::editingFinished, this, [this] { BitBtn1->setEnabled(true); });
    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, guarded([this] { BitBtn3Click(); }));
    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, guarded([this] { btnCancelarClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    // Any of the three consultation options resets the consultation fields through
    // RadioGroup1Click.
    for (QRadioButton *rb : {rbConsAcabado, rbConsMatPrima, rbConsTodos})
        connect(rb, &QRadioButton::clicked, this, guarded([this] { RadioGroup1Click(); }));
    onFieldExit(edt1_codprodpa, guarded(checkFinished));
    onFieldExit(edt1_codprodmp, guarded(checkMaterial));
    onFieldExit(edt_consultaprodacab, guarded(checkConsultedProduct));
    onFieldExit(edt2_matprima, guarded(checkConsultedMaterial));
    connect(spbConsultar, &QPushButton::clicked, this, guarded([this] { spbConsultarClick(); }));
    // Tab 0 is building and tab 1 is consultation. Nova is offered only on the building tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        BtBtnNova->setEnabled(tab == 0);
        if (tab == 1) {
            btnSalvar->setEnabled(false);
            // The consultation groups stay off on entering tab 1 until an option is clicked.
            // RadioGroup1Click then enables the matching group.
            GroupBox3->setEnabled(false);
            GroupBox4->setEnabled(false);
        } else {
            // Back from the consultation, an edit or a formula with lines can still be saved.
            btnSalvar->setEnabled(formulaInProgress());
        }
    });
    // Another option or code than the consultation's drops its result, and with it the
    // edit of the product it listed.
    m_consulted = new SearchKeys({rbConsAcabado, rbConsMatPrima, rbConsTodos, edt_consultaprodacab, edt2_matprima},
                                 [this] {
                                     // The result is closed and the edit button turned off only
                                     // after searched() has marked these keys as matching a
                                     // result.
                                     cdsConsulta->close();
                                     BitBtn2->setEnabled(false);
                                 },
                                 this);
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(this, &QDialog::finished, this, [this] {
        // Cancelling first drops any unposted record, and closing then leaves the module's dataset
        // holding none of this window's lines.
        lines().cancel();
        lines().close();
        cdsConsulta->close();
    });
}

Tfrm_formprod::~Tfrm_formprod() = default;

// Lines once added belong to their product and its sterilisation: both are fixed until
// the formula is saved or cancelled, so a formula never holds two types.
void Tfrm_formprod::setFormulaHeadEditable(bool editable)
{
    for (QWidget *w : QList<QWidget *>{edt1_codprodpa, btn1_buscaprodpa, rbEto, rbRy})
        w->setEnabled(editable);
}

// Empties the grid and every field of the first tab: nothing of a formula shown before
// can reach the next save.
void Tfrm_formprod::clearFormula()
{
    // cancel ends a pending append or edit, and cancelUpdates drops the posted lines held in
    // memory. close then leaves the dataset inactive, which addLine and formulaInProgress test.
    lines().cancel();
    lines().cancelUpdates();
    lines().close();
    for (QLineEdit *e : {edt1_codprodpa, edt1_descprodpa, edt_qtdeembalpa, edt_refprodpa, edtQtdProAcab,
                         edt1_codprodmp, edt1_descprodmp, edt1_qtdeembalmp, edt1_refmp, edtQtdMatPrim})
        e->clear();
    GroupBox2->setEnabled(false);
    BitBtn1->setEnabled(false);
    setFormulaHeadEditable(true);
    // Zero marks a new formula. Clearing m_removed keeps the removals of one edit from reaching
    // another formula's save.
    m_editedProduct = 0;
    m_removed.clear();
}

bool Tfrm_formprod::formulaInProgress() const
{
    // True while editing, even when every line was removed, so those removals can still be saved.
    // Also true when a new formula has at least one line. Nova with no lines added gives false.
    return m_editedProduct != 0 || (lines().isActive() && !lines().isEmpty());
}

// Finds a product of the type by description; the chosen code goes into its field,
// which is then checked as when it is left.
void Tfrm_formprod::lookupProduct(QLineEdit *code, const QString &type, const std::function<void()> &check,
                                  QWidget *next)
{
    // The unique_ptr owns the lookup window and deletes it on every return path.
    std::unique_ptr<Tfrm_padraoconsulta> lookup(frm_padraoconsulta = new Tfrm_padraoconsulta());
    // When the lookup returns false, the code field, its shown fields and the focus stay as they
    // were.
    if (!lookup->PADRAOCONSULTA(QStringLiteral("DES_PRODUTO"), QStringLiteral("COD_PRODUTO \"Código\", DES_PRODUTO \"Nome\""),
                                QStringLiteral("tipo_prod = '%1' ").arg(type), QStringLiteral("Nome"),
                                QStringLiteral("DES_PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("S"),
                                QStringLiteral("Consulta Produtos"), true))
        return;
    // "Código" is the column alias given in the column list passed to PADRAOCONSULTA.
    code->setText(lookup->Query_Pesquisa->fieldByName(QStringLiteral("Código"))->asString());
    // The window is deleted before the check runs, because the check may show a message of its
    // own.
    lookup.reset();
    check();
    // Focus goes to `next`: the quantity field on the first tab, or Consultar on the second.
    next->setFocus();
}

void Tfrm_formprod::FormShow()
{
    // Everything that acts on a formula starts disabled, leaving Nova and the consultation tab as
    // the ways in.
    PageControl1->setCurrentIndex(0);
    for (QWidget *w : QList<QWidget *>{btnSalvar, btnCancelar, GroupBox1, GroupBox2, BitBtn1, BitBtn2})
        w->setEnabled(false);
}

void Tfrm_formprod::BtBtnNovaClick()
{
    // Nova always starts from an empty formula and drops any unsaved lines without asking.
    clearFormula();
    // A new formula defaults to ETO sterilisation and a primary raw material.
    rbEto->setChecked(true);
    rbPrimaria->setChecked(true);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    GroupBox1->setEnabled(true);
    // Turning off the edit of a consulted product keeps the stored formula from mixing with
    // Nova's.
    BitBtn2->setEnabled(false);
}

// Shows the product of the typed code and type; the second tab's fields first drop the
// formula being built, as leaving them always did. An edit ends with it: its product and
// flag would otherwise let a save take the stored lines missing from the grid for removed.
bool Tfrm_formprod::checkProduct(QLineEdit *code, const QString &type, const QVector<QLineEdit *> &shown)
{
    const bool consultationField = code == edt_consultaprodacab || code == edt2_matprima;
    // A consultation code field drops a formula being built or edited. Salvar goes off because
    // nothing is left to save.
    if (consultationField && (m_editedProduct != 0 || lines().isActive())) {
        clearFormula();
        btnSalvar->setEnabled(false);
    }
    // The shown fields are cleared first, so a blank or unknown code leaves nothing of the
    // previous product.
    for (QLineEdit *field : shown)
        field->clear();
    // A blank code returns false quietly, without a message.
    if (code->text().isEmpty())
        return false;
    OrderStep reader(dmProducao->SQLCntBanco().database());
    QSqlQuery product = reader.select(
        QStringLiteral("SELECT DES_PRODUTO, QTD_UND_CX, COD_PROD_FORN FROM PRODUTO"
                       " WHERE COD_EMP = 1 AND COD_PRODUTO = :C AND TIPO_PROD = :T"),
        {{QStringLiteral("C"), code->text().toLongLong()}, {QStringLiteral("T"), type}});
    if (!product.next()) {
        showInformation(QStringLiteral("Produto não encontrado."));
        code->setFocus();
        return false;
    }
    // The query returns three columns: description, units per box and reference. A fourth shown
    // field stays cleared, and with a one-field list only the description is filled.
    for (int i = 0; i < shown.size() && i < 3; ++i)
        shown[i]->setText(product.value(i).toString());
    return true;
}

void Tfrm_formprod::addLine(int material, const QString &materialName, const FormulaLine &line)
{
    data::ClientDataSet &grid = lines();
    // A closed grid is opened with COD_PROD_ACAB at 0. The stored lines of an edited product do
    // not come from this query; BitBtn2Click feeds them in through addLine.
    if (!grid.isActive()) {
        dmProducao->query(QStringLiteral("sqlDsFormProd")).paramByName(QStringLiteral("COD_PROD_ACAB")).setAsInteger(0);
        grid.open();
    }
    // A raw material already among the lines is refused with a message, so each material appears
    // once in a formula.
    if (grid.locate(QStringLiteral("COD_PROD_MATPRI"), material))
        mensagem_aborta(QStringLiteral("Chave violada, item já incluso na fórmula"));
    grid.append();
    // The finished product comes from its field, not from the line. setFormulaHeadEditable(false)
    // keeps that field fixed once lines exist.
    grid.fieldByName(QStringLiteral("COD_PROD_ACAB"))->setValue(data::convert::toInt(edt1_codprodpa->text()));
    grid.fieldByName(QStringLiteral("DESCRICAO2"))->setValue(edt1_descprodpa->text());
    grid.fieldByName(QStringLiteral("QTD_PROD_ACAB"))->setValue(QVariant::fromValue(line.productQuantity));
    grid.fieldByName(QStringLiteral("COD_PROD_MATPRI"))->setValue(material);
    grid.fieldByName(QStringLiteral("QTD_PROD_MATPRI"))->setValue(QVariant::fromValue(line.materialQuantity));
    // Every added line is dated today, including the stored lines that BitBtn2Click reloads.
    grid.fieldByName(QStringLiteral("DATA_CAD"))->setValue(Clock::today());
    grid.fieldByName(QStringLiteral("DESCRICAO"))->setValue(materialName);
    grid.fieldByName(QStringLiteral("TIPO_ESTERILIZACAO"))->setValue(line.sterilisation);
    grid.fieldByName(QStringLiteral("TIPO_MAT_PRIMA"))->setValue(line.materialType);
    grid.post();
}

void Tfrm_formprod::BitBtn1Click()
{
    // Both quantities are parsed before the check, and one that does not parse counts as missing.
    // "2,5" is accepted, while "2.5" stops with the all-fields message.
    const std::optional<Decimal> productQuantity = typedDecimal(edtQtdProAcab->text());
    const std::optional<Decimal> materialQuantity = typedDecimal(edtQtdMatPrim->text());
    // A non-empty description shows that checkProduct found the product of that code and type.
    if (edt1_codprodpa->text().isEmpty() || edt1_codprodmp->text().isEmpty() || edt1_descprodpa->text().isEmpty()
        || edt1_descprodmp->text().isEmpty() || !productQuantity || !materialQuantity)
        mensagem_aborta(QStringLiteral("Todos os campos devem estar preenchidos."));
    const FormulaStore store(dmProducao->SQLCntBanco().database());
    // Only a new formula is checked against stored ones. An edited product already has its
    // formula.
    if (m_editedProduct == 0 && store.hasFormula(data::convert::toInt(edt1_codprodpa->text())))
        mensagem_aborta(QStringLiteral("Produto acabado com fórmula já cadastrada!"));
    // The material code is parsed twice: once as the line's material and once as the addLine
    // argument that the duplicate check uses.
    addLine(data::convert::toInt(edt1_codprodmp->text()), edt1_descprodmp->text(),
            {data::convert::toInt(edt1_codprodmp->text()), *productQuantity, *materialQuantity,
             rbRy->isChecked() ? QStringLiteral("RY") : QStringLiteral("ETO"),
             rbSecundaria->isChecked() ? QStringLiteral("SECUNDARIA") : QStringLiteral("PRIMARIA")});
    setFormulaHeadEditable(false); // the lines belong to this product and type from now on
    btnSalvar->setEnabled(true);
    edt1_codprodmp->clear();
    // The check runs with the material code now empty, so it clears the description, units,
    // reference and quantity and returns false quietly, ready for the next material.
    checkProduct(edt1_codprodmp, QStringLiteral("MP"), {edt1_descprodmp, edt1_qtdeembalmp, edt1_refmp, edtQtdMatPrim});
}

QVector<FormulaLine> Tfrm_formprod::gridLines() const
{
    QVector<FormulaLine> result;
    data::ClientDataSet &grid = lines();
    if (!grid.isActive())
        return result;
    // The walk leaves the cursor past the last line.
    for (grid.first(); !grid.eof(); grid.next()) {
        result.append({grid.fieldByName(QStringLiteral("COD_PROD_MATPRI"))->asInteger(),
                       grid.fieldByName(QStringLiteral("QTD_PROD_ACAB"))->asDecimal(),
                       grid.fieldByName(QStringLiteral("QTD_PROD_MATPRI"))->asDecimal(),
                       grid.fieldByName(QStringLiteral("TIPO_ESTERILIZACAO"))->asString(),
                       grid.fieldByName(QStringLiteral("TIPO_MAT_PRIMA"))->asString()});
    }
    return result;
}

void Tfrm_formprod::btnSalvarClick()
{
    // What is missing is said before the product's code is read: a new formula without
    // lines may have no product yet.
    const QVector<FormulaLine> formula = gridLines();
    // The edit is set only while editing and carries the removed materials, so the store can
    // delete their stored lines.
    std::optional<FormulaEdit> edit;
    if (m_editedProduct != 0)
        edit = FormulaEdit{m_removed};
    FormulaStore::requireLines(formula, edit);
    // An edit saves under the product it loaded, not under whatever the code field holds.
    const int product = m_editedProduct ? m_editedProduct : data::convert::toInt(edt1_codprodpa->text());
    FormulaStore(dmProducao->SQLCntBanco().database()).save(product, formula, edit, Clock::today());
    // The lines were written through FormulaStore, so the in-memory copies are discarded rather
    // than applied.
    lines().cancelUpdates();
    lines().close();
    showInformation(QStringLiteral("Fórmula Cadastrada com sucesso."));
    btnSalvar->setEnabled(false);
    BitBtn2->setEnabled(false);
    // limpa_form resets both tabs, so the saved formula's consultation result and edit are gone
    // too.
    limpa_form();
}

void Tfrm_formprod::BitBtn3Click()
{
    data::ClientDataSet &grid = lines();
    // With no lines there is nothing to remove, and no question is asked.
    if (!grid.isActive() || grid.isEmpty())
        return;
    if (DialogService::current().ask(QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o produto selecionado ?"),
                                     MessageIcon::Warning) != Answer::Yes)
        return;
    // Removals are remembered only during an edit. A new formula's line was never stored, so
    // deleting it from the grid is enough.
    if (m_editedProduct != 0)
        m_removed.append(grid.fieldByName(QStringLiteral("COD_PROD_MATPRI"))->asInteger());
    grid.deleteRecord(); // the stored line goes only when the formula is saved
}

void Tfrm_formprod::btnCancelarClick()
{
    if (!confirm(QStringLiteral("Você tem certeza que deseja Cancelar o Cadastro da Fórmula ?"))) {
        // Refusing the cancel keeps everything and returns focus to Salvar when it can be used.
        if (btnSalvar->isEnabled())
            btnSalvar->setFocus();
        return;
    }
    limpa_form();
    showInformation(QStringLiteral("Fórmula cancelada com sucesso."));
}

void Tfrm_formprod::limpa_form()
{
    clearFormula();
    cdsConsulta->close();
    for (QWidget *w : QList<QWidget *>{btnSalvar, BitBtn2})
        w->setEnabled(false);
    BtBtnNova->setEnabled(true);
    for (QLineEdit *e : {edt_consultaprodacab, edt_descconsulta_prodacab, edt2_matprima, edt2descprodmatprima})
        e->clear();
    // While auto-exclusive, a checked radio button in its group cannot be unchecked by
    // setChecked(false). Turning exclusivity off around the call leaves all three unchecked.
    for (QRadioButton *rb : {rbConsAcabado, rbConsMatPrima, rbConsTodos}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
}

void Tfrm_formprod::RadioGroup1Click()
{
    // Changing the option empties both code fields and their descriptions and drops the shown
    // result.
    for (QLineEdit *e : {edt_consultaprodacab, edt_descconsulta_prodacab, edt2_matprima, edt2descprodmatprima})
        e->clear();
    cdsConsulta->close();
    GroupBox3->setEnabled(rbConsAcabado->isChecked());
    GroupBox4->setEnabled(rbConsMatPrima->isChecked());
}

void Tfrm_formprod::spbConsultarClick()
{
    QString condition;
    QVariant code;
    if (rbConsAcabado->isChecked()) {
        condition = QStringLiteral("F.COD_PROD_ACAB = :COD");
        code = edt_consultaprodacab->text().toLongLong();
    } else if (rbConsMatPrima->isChecked()) {
        condition = QStringLiteral("F.COD_PROD_MATPRI = :COD");
        code = edt2_matprima->text().toLongLong();
    } else if (rbConsTodos->isChecked()) {
        condition = QStringLiteral("F.COD_PROD_MATPRI > 0");
    } else {
        mensagem_aborta(QStringLiteral("Escolha por onde consultar."));
    }
    cdsConsulta->close();
    cdsConsulta->setSql(consultation(condition));
    // A default QVariant is invalid, so :COD is set only when a code option gave it a value.
    if (code.isValid())
        cdsConsulta->paramByName(QStringLiteral("COD")).setValue(code);
    cdsConsulta->open();
    // From here on, changing an option or a code closes this result and turns off the edit.
    m_consulted->searched();
    // Editing is offered only after a finished-product search with rows, because BitBtn2Click
    // reads COD_PROD_ACAB from the current row.
    BitBtn2->setEnabled(rbConsAcabado->isChecked() && !cdsConsulta->isEmpty());
}

// Loads the consulted product's stored lines, with their own types, for editing; the
// formula's sterilisation is shown chosen and every line, stored or added, takes it.
void Tfrm_formprod::BitBtn2Click()
{
    // The product is taken from the current row of the consultation result.
    const int product = cdsConsulta->fieldByName(QStringLiteral("COD_PROD_ACAB"))->asInteger();
    // The stored lines and their sterilisation are read before clearFormula, which would otherwise
    // drop the grid that nothing here depends on.
    const QVector<FormulaLine> stored = FormulaStore(dmProducao->SQLCntBanco().database()).lines(product);
    const QString sterilisation = FormulaStore::sterilisationOf(stored);
    clearFormula();
    // Set after clearFormula, which zeroes it.
    m_editedProduct = product;
    (sterilisation == QLatin1String("RY") ? rbRy : rbEto)->setChecked(true);
    edt1_codprodpa->setText(QString::number(product));
    // edt1_codprodpa is not a consultation field, so this check fills the product fields without
    // dropping the formula.
    checkProduct(edt1_codprodpa, QStringLiteral("PA"), {edt1_descprodpa, edt_qtdeembalpa, edt_refprodpa, edtQtdProAcab});
    for (const FormulaLine &line : stored) {
        // The consultation rows for this product carry each material's DES_MATPRI, so the name is
        // taken from them instead of a new query.
        const QVariant name = cdsConsulta->lookup(QStringLiteral("COD_PROD_MATPRI"), {line.material},
                                                  QStringLiteral("DES_MATPRI"));
        FormulaLine edited = line;
        // Every reloaded line takes the formula's single sterilisation, whatever its stored value.
        edited.sterilisation = sterilisation;
        addLine(line.material, name.toString(), edited);
    }
    // The quantity field shows the first line's finished-product quantity, and stays empty when
    // nothing was stored.
    if (!stored.isEmpty())
        edtQtdProAcab->setText(data::convert::toText(QVariant::fromValue(stored.first().productQuantity)));
    BitBtn2->setEnabled(false);
    btnCancelar->setEnabled(true);
    GroupBox1->setEnabled(true);
    // The product and sterilisation are locked as they are after adding a line.
    setFormulaHeadEditable(false);
    GroupBox2->setEnabled(true);
    PageControl1->setCurrentIndex(0);
    // Salvar is enabled even with no lines, because an edit whose lines were all removed can still
    // be saved.
    btnSalvar->setEnabled(true);
}

} // namespace quorin::production
