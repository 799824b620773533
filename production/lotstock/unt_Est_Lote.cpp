/*
 * Runs the lot-stock window. The company and product fields search the shared cdsConsProdMP
 * dataset, and its current row is shown in the Consulta grid and mirrored into labels on both lot
 * tabs. "&Nova" arms the window and "&Salvar" sends the current tab's fields through entryOf into
 * LotStock::insert or LotStock::correct. A save, or Cancelar, ends in finish, which closes the
 * search and re-enables "&Nova". The search dataset is shared through dmQuorin, so this window
 * closes it when keys change, on finish and on destruction.
 */
#include "production/lotstock/unt_Est_Lote.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/data/Conversion.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "production/lotstock/LotStock.h"
#include "production/unt_dm_producao.h"
#include "shell/unt_auxiliar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using quorin::data::CodeLookupPair;
using quorin::data::DBLookupComboBox;
using quorin::production::LotEntry;
using quorin::production::LotSaveResult;

// Global instance pointer; it starts null and nothing here assigns it.
Tfrm_Est_Lote *frm_Est_Lote = nullptr;

namespace {

// These values must match the order in which the constructor adds the tabs (Consulta 0, Incluir 1,
// Manutencao 2), because btnSalvarClick compares currentIndex with them.
enum Tab { Consulta, Incluir, Manutencao };

// Returns the same typed pointer, so a widget can be created, named and stored in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A quantity or cost field for a NUMERIC(15, scale) column.
QLineEdit *numberField(const QString &name, int scale, QWidget *parent)
{
    // Starts at "0", the same text resetTab writes back.
    auto *edit = named(new QLineEdit(QStringLiteral("0"), parent), name);
    quorin::acceptDecimalTyping(edit, 15, scale);
    return edit;
}

// The one dataset that the grid, the product labels and entryOf all read from.
quorin::data::ClientDataSet &searchedProduct()
{
    return dmQuorin->cds(QStringLiteral("cdsConsProdMP"));
}

// Puts a fixed save-failure prefix before the error text.
void showError(const QString &error)
{
    quorin::showError(QStringLiteral("Ocorreu um erro ao gravar o estoque!\nErro:\n") + error);
}

} // namespace

Tfrm_Est_Lote::Tfrm_Est_Lote(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_Est_Lote"));
    setWindowTitle(QStringLiteral("Manutenção de estoque por lote"));

    auto *top = new QWidget(this);
    edtemp = named(new QLineEdit(top), QStringLiteral("edtemp"));
    edtemp->setMaximumWidth(50);
    // Only whole numbers; SpeedButton1Click converts this text to an integer for the EMP
    // parameter.
    quorin::acceptWholeNumberTyping(edtemp);
    edtCodProd = named(new QLineEdit(top), QStringLiteral("edtCodProd"));
    edtCodProd->setMaximumWidth(80);
    DBLkpCmbBxProd = named(new DBLookupComboBox(top), QStringLiteral("DBLkpCmbBxProd"));
    DBLkpCmbBxProd->setMinimumWidth(320);
    SpeedButton1 = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), top), QStringLiteral("SpeedButton1"));
    m_product = new CodeLookupPair(edtCodProd, DBLkpCmbBxProd, this);
    auto *topGrid = new QGridLayout(top);
    topGrid->addWidget(quorin::boldLabel(QStringLiteral("Label1"), QStringLiteral("Cod. Emp.:"), top), 0, 0);
    topGrid->addWidget(quorin::boldLabel(QStringLiteral("Label2"), QStringLiteral("Cod. Produto.:"), top), 0, 1);
    topGrid->addWidget(quorin::boldLabel(QStringLiteral("Label3"), QStringLiteral("Descrição do produto"), top), 0, 2);
    topGrid->addWidget(edtemp, 1, 0);
    topGrid->addWidget(edtCodProd, 1, 1);
    topGrid->addWidget(DBLkpCmbBxProd, 1, 2);
    topGrid->addWidget(SpeedButton1, 1, 3);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    TbShtConsulta = named(new QWidget(PageControl1), QStringLiteral("TbShtConsulta"));
    DBGrid1 = named(new quorin::data::DBGrid(TbShtConsulta), QStringLiteral("DBGrid1"));
    // The grid lists whatever the last search opened.
    DBGrid1->setDataSet(&searchedProduct());
    DBGrid1->addColumn(QStringLiteral("COD_PRODUTO"), QStringLiteral("Cód. Produto"), 90);
    DBGrid1->addColumn(QStringLiteral("DES_PRODUTO"), QStringLiteral("Descrição do Produto."), 320);
    DBGrid1->addColumn(QStringLiteral("COD_PROD_FORN"), QStringLiteral("Código"), 110);
    (new QVBoxLayout(TbShtConsulta))->addWidget(DBGrid1);
    PageControl1->addTab(TbShtConsulta, QStringLiteral("Consulta"));
    // lotTab assigns the supplier, quantity, lot and cost fields through its reference parameters,
    // so these members only exist after the call returns.
    TbShtIncluir = lotTab(QStringLiteral("TbShtIncluir"), QStringLiteral("Incluir Estoque por Lote"), edtCodForn,
                          DBLkpCmbBxForn, edtQtdEst, edtNumLote, edtVlrCue, false);
    TbShtManutencao = lotTab(QStringLiteral("TbShtManutencao"), QStringLiteral("Manutenção de Estoque por Lote"),
                             edtCodForn2, DBLkpCmbBxForn2, edtQtdEst2, edtNumLote2, edtVlrCue2, true);
    // This must come after both lotTab calls, which create the edits and boxes being paired here.
    m_supplier = new CodeLookupPair(edtCodForn, DBLkpCmbBxForn, this);
    m_supplier2 = new CodeLookupPair(edtCodForn2, DBLkpCmbBxForn2, this);

    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Salvar"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new quorin::BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    btnNova = named(new quorin::BitmapButton(QStringLiteral("&Nova"), this), QStringLiteral("btnNova"));
    // "&Salvar" stays disabled until "&Nova" is pressed.
    btnSalvar->setEnabled(false);
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(btnNova);
    buttons->addStretch();
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCancelar);
    buttons->addWidget(btnSair);

    auto *main = new QVBoxLayout(this);
    main->addWidget(top);
    main->addWidget(PageControl1);
    main->addLayout(buttons);
    resize(720, 420);

    // The product list is open from the start: a code typed before "&Nova" names its
    // product as well.
    quorin::data::DataSet &products = dmQuorin->sds(QStringLiteral("sdsConsProdMP"));
    // The list is shared through dmQuorin, so it is opened only if nothing else has it open.
    if (!products.isActive())
        products.open();
    DBLkpCmbBxProd->setListSource(&products, QStringLiteral("COD_PRODUTO"), QStringLiteral("DES_PRODUTO;COD_PROD_FORN"));
    // A lookup box shows the row its list stands on: the correction tab reads the
    // suppliers into a list of its own, so a supplier picked on one tab never shows in
    // the other tab's box beside that tab's empty code.
    quorin::data::SimpleDataSet &suppliers = dmQuorin->sds(QStringLiteral("sdsFornecedor"));
    // Uses the same connection and SQL as the shared supplier list, and is parented to the window
    // so it goes with it.
    auto *correctionSuppliers = new quorin::data::SimpleDataSet(dmQuorin->connection(), suppliers.sql(), this);
    DBLkpCmbBxForn->setListSource(&suppliers, QStringLiteral("COD_FORNECEDOR"), QStringLiteral("NOM_RAZAO_SOCIAL"));
    DBLkpCmbBxForn2->setListSource(correctionSuppliers, QStringLiteral("COD_FORNECEDOR"),
                                   QStringLiteral("NOM_RAZAO_SOCIAL"));

    connect(btnNova, &QPushButton::clicked, this, quorin::guarded([this] { btnNovaClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, quorin::guarded([this] { SpeedButton1Click(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, quorin::guarded([this] { btnCancelarClick(); }));
    // "&Sair" closes the window directly, without the guarded wrapper.
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // The lot tabs name the product searched, and a lot is saved for it only while the
    // company and product fields still name it.
    new quorin::data::CurrentRowFollower(&searchedProduct(), [this] { showProduct(); }, this);
    // When the company or product keys no longer match the search, this callback closes the search
    // dataset.
    m_keys = new quorin::SearchKeys({edtemp, edtCodProd}, [] { searchedProduct().close(); }, this);
}

Tfrm_Est_Lote::~Tfrm_Est_Lote()
{
    // Closes the shared search dataset when the window goes.
    searchedProduct().close();
}

QWidget *Tfrm_Est_Lote::lotTab(const QString &name, const QString &caption, QLineEdit *&supplierCode,
                               DBLookupComboBox *&supplierName, QLineEdit *&quantity, QLineEdit *&lot,
                               QLineEdit *&cost, bool correction)
{
    // The correction tab's widgets get the suffix "2", for example edtCodForn2 and lblProduto12.
    const QString suffix = correction ? QStringLiteral("2") : QString();
    auto *tab = named(new QWidget(PageControl1), name);
    auto *grid = new QGridLayout(tab);
    const QStringList productCaptions = {QStringLiteral("Cód. Produto"), QStringLiteral("Descrição do Produto"),
                                         QStringLiteral("Código")};
    for (int i = 0; i < productCaptions.size(); ++i) {
        grid->addWidget(quorin::boldLabel({}, productCaptions[i], tab), 0, i);
        auto *shown = named(new QLabel(tab), QStringLiteral("lblProduto%1%2").arg(i + 1).arg(suffix));
        // Each call appends three labels, so after both tabs are built the list holds six: the
        // include tab's labels first, then the correction tab's.
        m_productLabels << shown;
        grid->addWidget(shown, 1, i);
    }
    supplierCode = named(new QLineEdit(tab), QStringLiteral("edtCodForn") + suffix);
    // Read-only. entryOf takes the supplier from this text, and empty text converts to 0, which
    // LotStock answers with Invalid.
    supplierCode->setReadOnly(true);
    supplierName = named(new DBLookupComboBox(tab), QStringLiteral("DBLkpCmbBxForn") + suffix);
    grid->addWidget(quorin::boldLabel({}, QStringLiteral("Cód. Fornecedor"), tab), 2, 0);
    grid->addWidget(quorin::boldLabel({}, QStringLiteral("Razão social do fornecedor"), tab), 2, 1, 1, 2);
    grid->addWidget(supplierCode, 3, 0);
    grid->addWidget(supplierName, 3, 1, 1, 2);

    // Scale 4 for the quantity; the cost field below uses scale 6.
    quantity = numberField(QStringLiteral("edtQtdEst") + suffix, 4, tab); // QTD
    lot = named(new QLineEdit(tab), QStringLiteral("edtNumLote") + suffix);
    // The lot is capped at 20 characters and upper-cased while typing; LotStock still trims and
    // upper-cases it again before use.
    lot->setMaxLength(20);
    lot->setValidator(quorin::upperCaseValidator(lot));
    cost = numberField(QStringLiteral("edtVlrCue") + suffix, 6, tab); // VLR_CUSTO
    // The cost is disabled on the correction tab, and correctLot passes no cost field to entryOf.
    cost->setEnabled(!correction);
    const std::pair<QString, QLineEdit *> fields[] = {{QStringLiteral("Qtd. Estoque :"), quantity},
                                                      {QStringLiteral("Nº Lote :"), lot},
                                                      {QStringLiteral("Vlr. Custo :"), cost}};
    for (int i = 0; i < 3; ++i) {
        QLabel *label = quorin::boldLabel({}, fields[i].first, tab);
        label->setBuddy(fields[i].second); // names the field in its messages
        grid->addWidget(label, 4, i);
        grid->addWidget(fields[i].second, 5, i);
    }
    if (correction)
        grid->addWidget(new QLabel(QStringLiteral("* Informe a quantidade total do estoque"), tab), 6, 0, 1, 3);
    // An empty stretching row below the fields keeps them at the top of the tab.
    grid->setRowStretch(7, 1);
    PageControl1->addTab(tab, caption);
    return tab;
}

void Tfrm_Est_Lote::btnNovaClick()
{
    // Quantities and costs go back to "0" on both tabs, but the lot numbers typed earlier stay.
    resetTab(edtQtdEst, edtVlrCue, nullptr);
    resetTab(edtQtdEst2, edtVlrCue2, nullptr);
    // The company field defaults to 1.
    edtemp->setText(QStringLiteral("1"));
    m_supplier->prepare();
    m_supplier2->prepare();
    m_product->prepare();
    // Back on Consulta, so the user searches before switching to a lot tab.
    PageControl1->setCurrentIndex(Consulta);
    btnSalvar->setEnabled(true);
    btnNova->setEnabled(false);
}

void Tfrm_Est_Lote::SpeedButton1Click()
{
    const QString company = edtemp->text().trimmed();
    const QString product = edtCodProd->text().trimmed();
    // Both keys are required; the search is never run with one of them empty.
    if (company.isEmpty() || product.isEmpty()) {
        quorin::showInformation(QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ..."));
        edtemp->setFocus();
        return;
    }
    // Any std::exception from the conversions or from the open is reported as an invalid code for
    // the product typed, and the product field is cleared.
    try {
        auto &query = dmQuorin->query(QStringLiteral("sqldsConsProdMP"));
        query.paramByName(QStringLiteral("EMP")).setAsInteger(quorin::data::convert::toInt(company));
        query.paramByName(QStringLiteral("CODPROD")).setAsInteger(quorin::data::convert::toInt(product));
        // Closing first makes the open read again with the new parameters.
        searchedProduct().close();
        searchedProduct().open();
        // Reached only after the open succeeded.
        m_keys->searched();
    } catch (const std::exception &) {
        quorin::showInformation(QStringLiteral("Código inválido: ") + product);
        edtCodProd->clear();
        edtemp->setFocus();
        return;
    }
    // An empty result only informs the user; the buttons stay as they were.
    if (searchedProduct().isEmpty())
        quorin::showInformation(QStringLiteral("Produto não encontrado !"));
}

void Tfrm_Est_Lote::showProduct()
{
    // With no open search or no rows, every label is emptied.
    const bool found = searchedProduct().isActive() && !searchedProduct().isEmpty();
    const QStringList columns = {QStringLiteral("COD_PRODUTO"), QStringLiteral("DES_PRODUTO"),
                                 QStringLiteral("COD_PROD_FORN")};
    for (int i = 0; i < m_productLabels.size(); ++i) {
        // The modulo makes the second tab reuse the same three columns; for example, label 4 shows
        // DES_PRODUTO on the correction tab.
        const QString column = columns[i % columns.size()];
        m_productLabels[i]->setText(found ? searchedProduct().fieldByName(column)->asString() : QString());
    }
}

void Tfrm_Est_Lote::btnSalvarClick()
{
    switch (PageControl1->currentIndex()) {
    case Incluir:
        insertLot();
        return;
    case Manutencao:
        correctLot();
        return;
    default:
        // Reached from Consulta, where there is nothing to save.
        mensagem_aborta(QStringLiteral("Sem informações a serem salvas."));
    }
}

LotEntry Tfrm_Est_Lote::entryOf(QLineEdit *supplierCode, QLineEdit *quantity, QLineEdit *lot, QLineEdit *cost) const
{
    using quorin::data::convert::toDecimal;
    // A save needs a searched product with a current row.
    if (!searchedProduct().isActive() || searchedProduct().isEmpty())
        mensagem_aborta(QStringLiteral("Sem informações a serem salvas."));
    LotEntry entry;
    // The product comes from the searched row, not from the text now in edtCodProd.
    entry.product = int(searchedProduct().fieldByName(QStringLiteral("COD_PRODUTO"))->asInteger());
    // Empty or non-numeric text gives 0 here.
    entry.supplier = supplierCode->text().trimmed().toInt();
    // The lot is passed as typed; LotStock normalizes it.
    entry.lot = lot->text();
    quorin::requireAmount(quantity);
    entry.quantity = toDecimal(quantity->text());
    // On a correction the cost field is null, so entry.cost keeps its default value.
    if (cost) {
        quorin::requireAmount(cost);
        entry.cost = toDecimal(cost->text());
    }
    return entry;
}

void Tfrm_Est_Lote::insertLot()
{
    const LotEntry entry = entryOf(edtCodForn, edtQtdEst, edtNumLote, edtVlrCue);
    LotSaveResult result;
    try {
        // A new LotStock is built for each save on the production module's connection.
        result = quorin::production::LotStock(dmProducao->SQLCntBanco().database()).insert(entry);
    } catch (const quorin::UserError &error) {
        showError(error.text());
        return;
    }
    if (result == LotSaveResult::Invalid)
        mensagem_aborta(QStringLiteral("A quantidade ou valor não podem ser menor ou igual zero\n"
                                       "O número do lote é obrigatório"));
    if (result == LotSaveResult::LotExists)
        mensagem_aborta(QStringLiteral("Já existe lote com este número.\n\n"
                                       "Utilize a opção: \"Manutenção de Estoque por Lote\""));
    quorin::showInformation(QStringLiteral("Estoque incluso com sucesso!"));
    // Only this tab is reset, with its lot number cleared; finish then closes the search.
    resetTab(edtQtdEst, edtVlrCue, edtNumLote);
    finish();
}

void Tfrm_Est_Lote::correctLot()
{
    // No cost field is passed, because a correction leaves the cost unchanged.
    const LotEntry entry = entryOf(edtCodForn2, edtQtdEst2, edtNumLote2, nullptr);
    LotSaveResult result;
    try {
        result = quorin::production::LotStock(dmProducao->SQLCntBanco().database()).correct(entry);
    } catch (const quorin::UserError &error) {
        showError(error.text());
        return;
    }
    if (result == LotSaveResult::Invalid)
        mensagem_aborta(QStringLiteral("A quantidade não pode ser menor que zero\nO número do lote é obrigatório"));
    if (result == LotSaveResult::LotMissing)
        mensagem_aborta(QStringLiteral("Não existe lote com este número.\n\n"
                                       "Utilize a opção: \"Incluir Estoque por Lote\""));
    quorin::showInformation(QStringLiteral("Estoque alterado com sucesso!"));
    // Only this tab is reset, with its lot number cleared, so the include tab keeps what was typed
    // there.
    resetTab(edtQtdEst2, edtVlrCue2, edtNumLote2);
    finish();
}

void Tfrm_Est_Lote::btnCancelarClick()
{
    // Both tabs are fully reset, lot numbers included, unlike the resets in btnNovaClick.
    resetTab(edtQtdEst, edtVlrCue, edtNumLote);
    resetTab(edtQtdEst2, edtVlrCue2, edtNumLote2);
    finish();
}

void Tfrm_Est_Lote::finish()
{
    // Closing the search means the next save fails the check in entryOf until a new search is
    // made.
    searchedProduct().close();
    btnSalvar->setEnabled(false);
    btnNova->setEnabled(true);
}

void Tfrm_Est_Lote::resetTab(QLineEdit *quantity, QLineEdit *cost, QLineEdit *lot)
{
    // Quantity and cost are always reset; the lot is reset only when a field is passed in.
    quantity->setText(QStringLiteral("0"));
    cost->setText(QStringLiteral("0"));
    if (lot)
        lot->clear();
}
