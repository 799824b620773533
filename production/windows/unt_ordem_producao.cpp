/*
 * Plans the production of one finished product and records it as a planned order. Nova takes a new
 * inclusion number and loads the products into the combo. Choosing a product fills its code, units
 * per box and reference. Processar checks the raw-material stock for the product. If stock is
 * short, it shows the per-material availability from AvailableSql and stops. Otherwise it lists
 * the lots of the formula, stores the processed product, quantity and sterilisation type, computes
 * the accumulated cost, and marks every lot. Space toggles a lot's mark, Validar checks the lot
 * choice with choiceProblem, and Gravar saves it. Any change to the marks or the inputs disables
 * Gravar again, so Validar must run after the last change.
 */
#include "production/windows/unt_ordem_producao.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/Conversion.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldExit.h"
#include "platform/ui/SearchKeys.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "shell/unt_auxiliar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

quorin::production::Tfrm_ordemProducao *frm_ordemProducao = nullptr;

namespace quorin::production {

using data::Decimal;

namespace {
// Both lists are named datasets owned by dmProducao and fetched on each call. The combo, the lots
// grid and the save all rely on them keeping their record order.
data::SimpleDataSet &products() { return dmProducao->sds(QStringLiteral("sdsProdAcabForm")); }
data::ClientDataSet &lots() { return dmProducao->cds(QStringLiteral("cdsBuscaMatPri")); }

// Per raw material of the formula with lots, the sum of what its lots have left.
const char *const AvailableSql =
    "SELECT P.COD_PRODUTO, P.DES_PRODUTO, SUM(L.QTD - COALESCE(L.QTD_UTILIZADA, 0)) AS QTD_DISP"
    "  FROM FORM_PROD F"
    "  JOIN PRODUTO P ON P.COD_EMP = 1 AND P.COD_PRODUTO = F.COD_PROD_MATPRI"
    "  JOIN ESTOQUE_LOTE L ON L.COD_PRODUTO = F.COD_PROD_MATPRI"
    " WHERE F.COD_PROD_ACAB = :COD_PROD AND P.TIPO_PROD = 'MP'"
    " GROUP BY P.COD_PRODUTO, P.DES_PRODUTO ORDER BY P.DES_PRODUTO";
} // namespace

// Unlike the two shared lists, the availability dataset belongs to this window, and it runs
// AvailableSql on the dmProducao connection.
Tfrm_ordemProducao::Tfrm_ordemProducao(QWidget *parent)
    : QuorinWindow(parent),
      cdsMatPrimDisp(std::make_unique<data::SimpleDataSet>(dmProducao->connection(), QString::fromLatin1(AvailableSql)))
{
    setObjectName(QStringLiteral("frm_ordemProducao"));
    setWindowTitle(QStringLiteral("[Q.V.T] - Planejar produção"));
    resize(1000, 640);
    cdsMatPrimDisp->setObjectName(QStringLiteral("cdsMatPrimDisp"));
    cdsMatPrimDisp->setFieldSetup([](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("QTD_DISP"))->setDisplayFormat(QStringLiteral("#,0"));
    });

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Planejar produção por produto"));
    edtNumOP = shownField(QStringLiteral("edtNumOP"), page);
    edtDtFab = shownField(QStringLiteral("edtDtFab"), page);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Número Inclusão:"), page));
    header->addWidget(edtNumOP);
    header->addWidget(new QLabel(QStringLiteral("Data Inclusão:"), page));
    header->addWidget(edtDtFab);
    header->addStretch();

    GrpBxProdAcab = named(new QGroupBox(QStringLiteral("  Escolha o item a ser gerado o planejamento da produção  "), page),
                          QStringLiteral("GrpBxProdAcab"));
    dbEdtCodProd = shownField(QStringLiteral("dbEdtCodProd"), GrpBxProdAcab);
    DBLookupComboBox1 = named(new QComboBox(GrpBxProdAcab), QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    dbEdtQtdEmb = shownField(QStringLiteral("dbEdtQtdEmb"), GrpBxProdAcab);
    dbEdtCodRef = shownField(QStringLiteral("dbEdtCodRef"), GrpBxProdAcab);
    edtQtdProAcab = named(new QLineEdit(GrpBxProdAcab), QStringLiteral("edtQtdProAcab"));
    // Decimals can be typed here, but edtQtdProAcabExit enables Processar only for a whole number
    // above zero. For example, "10" enables it, while "2,5", "0" and "-3" disable it.
    acceptDecimalTyping(edtQtdProAcab, 15, 6); // QTD_PRODUCAO
    BtBtnProcessar = named(new BitmapButton(QStringLiteral("Processar"), GrpBxProdAcab), QStringLiteral("BtBtnProcessar"));
    auto *product = new QGridLayout(GrpBxProdAcab);
    product->addWidget(new QLabel(QStringLiteral("Produto"), GrpBxProdAcab), 0, 0);
    product->addWidget(dbEdtCodProd, 1, 0);
    product->addWidget(DBLookupComboBox1, 1, 1);
    product->addWidget(new QLabel(QStringLiteral("Qtde. Emb"), GrpBxProdAcab), 0, 2);
    product->addWidget(dbEdtQtdEmb, 1, 2);
    product->addWidget(new QLabel(QStringLiteral("Cód. Referência"), GrpBxProdAcab), 0, 3);
    product->addWidget(dbEdtCodRef, 1, 3);
    product->addWidget(new QLabel(QStringLiteral("Qtde à Produzir"), GrpBxProdAcab), 0, 4);
    product->addWidget(edtQtdProAcab, 1, 4);
    product->addWidget(BtBtnProcessar, 1, 5);

    GrpBxProdForm = named(new QGroupBox(QStringLiteral("  Matéria prima pertecente a fórmula do produto acabado  "), page),
                          QStringLiteral("GrpBxProdForm"));
    DBGrid1 = listGrid(QStringLiteral("DBGrid1"), GrpBxProdForm, lots(),
                       {{"COD_PRODUTO", "Cód. Produto"}, {"DES_PRODUTO", "Descrição do Produto"},
                        {"COD_PROD_FORN", "Cód. Referência"}, {"QTD_DISP", "Est. Disp."}, {"VLR_CUE", "Vlr. Cue"},
                        {"QTD_PROD_MATPRI", "Qtd. retirar"}, {"Totalabaixar", "Tot. a baixar"},
                        {"DAT_ENTRADA", "Dt. Entrada"}, {"NOM_RAZAO_SOCIAL", "Fornecedor"}, {"NUM_LOTE", "N. Lote"}});
    DBGrid1->setToolTip(QStringLiteral("Pressione a barra de espaço para retirar o lote da ordem de produção."));
    // The Marcado field is looked up with findField because it may be absent from the dataset.
    // Without it, marked is -1 and every row keeps the default style.
    DBGrid1->setCellStyle([](const data::DataSet &ds, int row, const data::Field *) {
        const int marked = ds.findField(QStringLiteral("Marcado")) ? ds.findField(QStringLiteral("Marcado"))->index() : -1;
        if (marked >= 0 && ds.valueAt(row, marked).toBool())
            return data::CellStyle{QColor(Qt::white), QColor(0, 128, 128)};
        return data::CellStyle{};
    });
    auto *lotsLayout = new QVBoxLayout(GrpBxProdForm);
    lotsLayout->addWidget(
        new QLabel(QStringLiteral("Pressione a barra de espaço para retirar (ou incluir) o lote selecionado."), GrpBxProdForm));
    lotsLayout->addWidget(DBGrid1);

    GrpBxEstDisp = named(new QGroupBox(QStringLiteral("  Matéria prima disponível para o item solicitado  "), page),
                         QStringLiteral("GrpBxEstDisp"));
    DBGrid2 = listGrid(QStringLiteral("DBGrid2"), GrpBxEstDisp, *cdsMatPrimDisp,
                       {{"COD_PRODUTO", "Cód. Produto"}, {"DES_PRODUTO", "Descrição do Produto"},
                        {"QTD_DISP", "Qtd. Disp."}});
    DBGrid2->setCellStyle([](const data::DataSet &ds, int row, const data::Field *) {
        const QVariant sum = ds.valueAt(row, ds.fieldByName(QStringLiteral("QTD_DISP"))->index());
        return data::CellStyle{sum.toDouble() > 0 ? QColor() : QColor(Qt::red), QColor()};
    });
    (new QVBoxLayout(GrpBxEstDisp))->addWidget(DBGrid2);
    // The availability group stays hidden until Processar finds a shortage.
    GrpBxEstDisp->hide();

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(header);
    pageLayout->addWidget(GrpBxProdAcab);
    pageLayout->addWidget(GrpBxProdForm, 1);
    pageLayout->addWidget(GrpBxEstDisp, 1);

    btnSalvar = named(new BitmapButton(QStringLiteral("&Gravar Ordem"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel), QStringLiteral("btnSair"));
    BtBtnNova = named(new BitmapButton(QStringLiteral("&Nova"), this), QStringLiteral("BtBtnNova"));
    btnValidar = named(new BitmapButton(QStringLiteral("&Validar Ordem"), this), QStringLiteral("btnValidar"));
    setCancelButton(btnSair);
    setDiscardButton(btnCancelar);
    auto *panel = new QHBoxLayout;
    for (QWidget *button : QList<QWidget *>{BtBtnNova, btnValidar, btnSalvar, btnCancelar})
        panel->addWidget(button);
    panel->addStretch();
    panel->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(panel);

    connect(BtBtnNova, &QPushButton::clicked, this, guarded([this] { BtBtnNovaClick(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int index) { runGuarded([this, index] { productChosen(index); }); });
    onFieldExit(edtQtdProAcab, guarded([this] { edtQtdProAcabExit(); }));
    connect(BtBtnProcessar, &QPushButton::clicked, this, guarded([this] { BtBtnProcessarClick(); }));
    // WidgetShortcut limits Space to the lots grid, so typing a space in the other fields works as
    // usual.
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, guarded([this] { toggleMark(); }));
    connect(btnValidar, &QPushButton::clicked, this, guarded([this] { btnValidarClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, guarded([this] { btnCancelarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(this, &QDialog::finished, this, [this] { closeLists(); });
    // m_choice watches the product combo and the quantity field, with dropProcessed as its action.
    // Processar marks it searched, and Cancelar drops it.
    m_choice = new SearchKeys({DBLookupComboBox1, edtQtdProAcab}, [this] { dropProcessed(); }, this);
}

Tfrm_ordemProducao::~Tfrm_ordemProducao() = default;

void Tfrm_ordemProducao::FormShow()
{
    // Everything except Nova and Sair starts disabled, because a number and the product list come
    // only from Nova.
    GrpBxProdAcab->setEnabled(false);
    btnSalvar->setEnabled(false);
    btnValidar->setEnabled(false);
}

void Tfrm_ordemProducao::closeLists()
{
    lots().close();
    products().close();
    cdsMatPrimDisp->close();
}

void Tfrm_ordemProducao::BtBtnNovaClick()
{
    GrpBxProdAcab->setEnabled(true);
    BtBtnProcessar->setEnabled(false);
    BtBtnNova->setEnabled(false);
    // Each Nova asks dmProducao for a new COD_ORDEM_PRODUCAO number.
    edtNumOP->setText(QString::number(dmProducao->GeraNumero(QStringLiteral("COD_ORDEM_PRODUCAO"))));
    edtDtFab->setText(br::date(Clock::today()));
    products().close();
    products().open();
    DBLookupComboBox1->clear();
    // Items are added in dataset order, so combo index i matches record i + 1. productChosen
    // depends on this, and on the products list not being reopened in between.
    for (products().first(); !products().eof(); products().next())
        DBLookupComboBox1->addItem(products().fieldByName(QStringLiteral("DES_PRODUTO"))->asString());
    // No item is selected, so the product fields stay empty until the user picks one.
    DBLookupComboBox1->setCurrentIndex(-1);
    dbEdtCodProd->clear();
    dbEdtQtdEmb->clear();
    dbEdtCodRef->clear();
    m_processed = false;
}

void Tfrm_ordemProducao::productChosen(int index)
{
    // Records count from 1. For example, the third item (index 2) positions the list on record 3,
    // and the later read of TIPO_ESTERILIZACAO in Processar uses this same record.
    products().setRecNo(index + 1);
    dbEdtCodProd->setText(products().fieldByName(QStringLiteral("COD_PRODUTO"))->asString());
    dbEdtQtdEmb->setText(products().fieldByName(QStringLiteral("QTD_UND_CX"))->asString());
    dbEdtCodRef->setText(products().fieldByName(QStringLiteral("COD_PROD_FORN"))->asString());
}

void Tfrm_ordemProducao::dropProcessed()
{
    // Throws away the lot listing and the stock view and clears the processed state. Gravar and
    // Validar are disabled so a listing made for other inputs cannot be validated or saved.
    lots().close();
    cdsMatPrimDisp->close();
    GrpBxEstDisp->hide();
    GrpBxProdForm->show();
    m_processed = false;
    btnSalvar->setEnabled(false);
    btnValidar->setEnabled(false);
}

void Tfrm_ordemProducao::edtQtdProAcabExit()
{
    bool whole = false;
    // Only a trimmed whole number counts. toInt fails on "2.5" or "abc", and those cases are
    // treated like zero or negative values.
    const int quantity = edtQtdProAcab->text().trimmed().toInt(&whole);
    if (!whole || quantity <= 0) {
        // Leaving an empty field gives no warning. A warning appears only while the product group
        // is enabled and something was typed.
        if (!edtQtdProAcab->text().isEmpty() || GrpBxProdAcab->isEnabled())
            BtBtnProcessar->setEnabled(false);
        if (GrpBxProdAcab->isEnabled() && !edtQtdProAcab->text().isEmpty())
            showWarning(QStringLiteral("Quantidade inválida: informe um número inteiro maior que zero."));
        return;
    }
    BtBtnProcessar->setEnabled(true);
}

void Tfrm_ordemProducao::BtBtnProcessarClick()
{
    const std::optional<Decimal> quantity = typedDecimal(edtQtdProAcab->text());
    // The code after this block reads *quantity, so it relies on mensagem_aborta not returning.
    if (!quantity || quantity->isZero() || dbEdtCodProd->text().isEmpty()) {
        edtQtdProAcab->setFocus();
        mensagem_aborta(QStringLiteral("Escolha o produto e informe a quantidade a produzir (somente números)."));
    }
    // A code too large for its column is refused, not wrapped round to another product.
    const int product = data::convert::toInt(dbEdtCodProd->text());
    // Both validation lists are reopened for the product and only their row counts are compared.
    // For example, counts of 4 and 3 take the shortage branch.
    const int materials = reopenList(QStringLiteral("ValidaMatPrima"), QStringLiteral("COD_PROD"), product).recordCount();
    const int stocked = reopenList(QStringLiteral("ValidaEstMatPrima"), QStringLiteral("COD_PROD"), product).recordCount();
    m_choice->searched();
    if (materials != stocked) {
        cdsMatPrimDisp->close();
        // The shortage grid shows, per raw material, what its lots have left. For example, lots of
        // 100 with 30 used and 50 with no usage give 120.
        cdsMatPrimDisp->paramByName(QStringLiteral("COD_PROD")).setAsInteger(product);
        cdsMatPrimDisp->open();
        GrpBxProdForm->hide();
        GrpBxEstDisp->show();
        mensagem_aborta(QStringLiteral("Matéria Prima sem estoque suficiente!"));
    }
    GrpBxEstDisp->hide();
    GrpBxProdForm->show();
    data::ClientDataSet &list = reopenList(QStringLiteral("BuscaMatPri"), QStringLiteral("COD_PROD"), product);
    // An empty formula list only warns. Processing still finishes with an empty lot list.
    if (list.isEmpty())
        showWarning(QStringLiteral("Produto acabado não possue fórmula cadastrada!\n"
                                   "Ou a matéria prima não possue estoque suficiente."));
    // The processed values are copied here so that Gravar saves what was processed, even if the
    // input fields change afterwards.
    m_processedProduct = product;
    m_processedQuantity = *quantity;
    m_processedSterilisation = products().fieldByName(QStringLiteral("TIPO_ESTERILIZACAO"))->asString();
    m_processed = true;
    // listedLots walks the list from the first record in the same order as the loop below, so
    // choices[row] belongs to the record being edited.
    const QVector<LotChoice> choices = listedLots();
    custo_acumulado = accumulatedCost(choices);
    int row = 0;
    // Every lot gets its computed quantity to take and starts marked. The user then removes lots
    // with Space.
    for (list.first(); !list.eof(); list.next(), ++row) {
        list.edit();
        list.fieldByName(QStringLiteral("Totalabaixar"))->setAsFloat(choices[row].toTake.toDouble());
        list.fieldByName(QStringLiteral("Marcado"))->setValue(true);
        list.post();
    }
    list.first();
    BtBtnNova->setEnabled(false);
    btnValidar->setEnabled(true);
    btnCancelar->setEnabled(true);
    btnSalvar->setEnabled(false);
}

void Tfrm_ordemProducao::toggleMark()
{
    data::ClientDataSet &list = lots();
    if (!list.isActive() || list.isEmpty())
        return;
    // The current row's mark is flipped. A null mark reads as unmarked and becomes marked.
    list.edit();
    data::Field *mark = list.fieldByName(QStringLiteral("Marcado"));
    mark->setValue(!mark->asBoolean());
    list.post();
    // Changing a mark disables Gravar, so the new choice has to pass Validar before it can be
    // saved.
    btnSalvar->setEnabled(false);
}

// The lots as listed, with the exact quantity each gives the processed order.
QVector<LotChoice> Tfrm_ordemProducao::listedLots() const
{
    QVector<LotChoice> choices;
    data::ClientDataSet &list = lots();
    if (!list.isActive())
        return choices;
    // The grid cursor is saved and restored so that reading every lot does not move the row the
    // user is on. An invalid bookmark is skipped.
    const data::Bookmark at = list.bookmark();
    for (list.first(); !list.eof(); list.next()) {
        const auto field = [&list](const char *name) { return list.fieldByName(QString::fromLatin1(name)); };
        choices.append({field("COD_PRODUTO")->asInteger(), field("DES_PRODUTO")->asString(),
                        field("FORN_LOTE")->asInteger(), field("NUM_LOTE")->asString(),
                        field("TIPO_MAT_PRIMA")->asString(), field("QTD_DISP")->asDecimal(),
                        field("VLR_CUE")->asDecimal(),
                        quantityToTake(m_processedQuantity, field("QTD_PROD_MATPRI")->asDecimal()),
                        !field("Marcado")->isNull() && field("Marcado")->asBoolean()});
    }
    if (at.isValid())
        list.gotoBookmark(at);
    return choices;
}

void Tfrm_ordemProducao::btnValidarClick()
{
    // choiceProblem returns an empty text when the current lot choice is acceptable. Any other
    // text is shown, and Gravar stays disabled.
    const QString problem = choiceProblem(listedLots());
    if (!problem.isEmpty()) {
        btnSalvar->setEnabled(false);
        showWarning(problem);
        return;
    }
    btnSalvar->setEnabled(true);
}

void Tfrm_ordemProducao::btnSalvarClick()
{
    if (!m_processed)
        return;
    // The order combines the number and date shown, the values stored by Processar, and the lots
    // with their marks re-read at save time.
    const PlannedOrder order{edtNumOP->text(), br::parseDate(edtDtFab->text()), m_processedProduct,
                             m_processedSterilisation, m_processedQuantity, custo_acumulado, listedLots()};
    // Gravar is disabled before saving to block a second save. If the step is stale it stays
    // disabled, so the user must run Validar again.
    btnSalvar->setEnabled(false);
    try {
        savePlannedOrder(dmProducao->SQLCntBanco().database(), order, OrderStep::currentUserCode());
    } catch (const StaleStepError &e) {
        showWarning(e.text());
        return;
    }
    btnCancelar->setEnabled(false);
    btnValidar->setEnabled(false);
    showInformation(QStringLiteral("Item incluido no planejamento com sucesso"));
    lots().close();
    products().close();
    edtQtdProAcab->clear();
    m_processed = false;
    // On yes, Nova is re-enabled and run straight away for a fresh number. On no, the window
    // closes.
    if (confirm(QStringLiteral("Deseja gerar um novo planejamento ?"))) {
        BtBtnNova->setEnabled(true);
        BtBtnNovaClick();
        btnCancelar->setEnabled(true);
        return;
    }
    reject();
}

void Tfrm_ordemProducao::btnCancelarClick()
{
    if (!confirm(QStringLiteral("Você tem certeza que deseja Cancelar a  Ordem de Produção?"))) {
        if (btnSalvar->isEnabled())
            btnSalvar->setFocus();
        return;
    }
    // Cancelling closes the product list, drops m_choice and re-enables Nova so another plan can
    // start.
    products().close();
    m_choice->drop();
    showInformation(QStringLiteral("Ordem de Produção cancelada com sucesso."));
    BtBtnNova->setEnabled(true);
}

} // namespace quorin::production
