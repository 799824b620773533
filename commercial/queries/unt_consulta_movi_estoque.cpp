/*
 * Extends the generic query window for stock movements with three read-only detail grids, daily
 * stock, entries and sales, each over a client dataset of dmQuorin. A row follower on the movement
 * chain reloads all three whenever its current row changes, using that row's product and the start
 * day held in the chain's parameters by the last search. A button under the product code opens the
 * product lookup dialog, and closeChains shuts the details along with the base chains.
 */
#include "commercial/queries/unt_consulta_movi_estoque.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LookupButton.h"
#include "shell/consulta/FConProdutos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// Set by createQueryWindow when it builds this window.
Tfrm_consulta_movi_estoque *frm_consulta_movi_estoque = nullptr;

using namespace quorin;
using commercial::QueryCode;
using commercial::QueryGridColumn;

namespace {

// Column tables of the three detail grids; each entry is a field name and its title.
const QVector<QueryGridColumn> DailyStock{{"COD_PRODUTO", "Cód. Prod."},
                                          {"DES_PRODUTO", "Descrição do Produto"},
                                          {"QTD_ESTOQUE", "Est. Inicial"},
                                          {"VLR_CUSTO", "Custo do Dia"},
                                          {"DATA", "Data"}};
const QVector<QueryGridColumn> Entries{{"COD_NOTA_FISCAL", "Nota Fiscal"},  {"COD_SERIE", "Série"},
                                       {"NOM_RAZAO_SOCIAL", "Fornecedor"},  {"COD_PROD_EMB", "Cód. Produto"},
                                       {"DAT_ENTRADA", "Data Entrada"},     {"QTD_COMPRA", "Qtd. Compra"},
                                       {"VLR_CUE", "Vlr. Custo"}};
const QVector<QueryGridColumn> Sales{{"COD_NOTA_FISCAL", "Nota Fiscal"},
                                     {"COD_SERIE", "Série"},
                                     {"NOM_RAZAO_SOCIAL", "Cliente"},
                                     {"DAT_EMISSAO", "Data Emissão"},
                                     {"COD_PROD_EMB", "Cód. Produto"},
                                     {"DES_EMBALAGEM", "Embalagem"},
                                     {"COD_PEDIDO", "Pedido"},
                                     {"QTD_VENDA", "Qtd. Venda"},
                                     {"VLR_PRC_TABELA", "Vlr. Preço Tabela"},
                                     {"VLR_INDENIZACAO", "Vlr. Liquido"},
                                     {"STA_DEV_CANCEL", "Cancelada"}};

// Binds a new grid to a dmQuorin dataset found by name and gives it the table's columns through
// setGridColumns, which makes it read-only with whole-row selection.
data::DBGrid *detailGrid(QWidget *parent, const QString &name, const QString &chain,
                         const QVector<QueryGridColumn> &columns)
{
    auto *grid = new data::DBGrid(parent);
    grid->setObjectName(name);
    grid->setDataSet(&dmQuorin->cds(chain));
    commercial::setGridColumns(grid, columns);
    return grid;
}

} // namespace

// The table holds a row for this class, so the spec pointer is dereferenced without a check.
Tfrm_consulta_movi_estoque::Tfrm_consulta_movi_estoque(QWidget *parent)
    : QueryWindow(*commercial::findQueryWindowSpec(QStringLiteral("Tfrm_consulta_movi_estoque")), parent)
{
    resize(1100, 820);
    addDetailGrids();
    btnBuscaProd = new LookupButton(QStringLiteral("btnBuscaProd"), this);
    btnBuscaProd->setToolTip(QStringLiteral("Consulta de produtos"));
    // Looks for the filter grid in cell (0,0) of the window's grid layout; if that item holds no
    // grid layout the button is created but never placed. Otherwise it goes in row 2 of the column
    // where the product code edit sits.
    if (auto *filters = qobject_cast<QGridLayout *>(static_cast<QGridLayout *>(layout())->itemAtPosition(0, 0)->layout())) {
        const int index = filters->indexOf(codeEdit(QueryCode::Product));
        int row, column, rows, columns;
        filters->getItemPosition(index, &row, &column, &rows, &columns);
        filters->addWidget(btnBuscaProd, 2, column);
    }
    connect(btnBuscaProd, &QPushButton::clicked, this, guarded([this] { btnBuscaProdClick(); }));
    // The follower is owned by the window through its parent.
    new data::CurrentRowFollower(chain(), [this] { showProductOfCurrentRow(); }, this);
    connect(grid(), &QAbstractItemView::clicked, this, guarded([this] { DBGrid1CellClick(); }));
}

void Tfrm_consulta_movi_estoque::addDetailGrids()
{
    DBGrdEstDiario = detailGrid(this, QStringLiteral("DBGrdEstDiario"), QStringLiteral("cdsEstDiario"), DailyStock);
    DBGrdEntradas = detailGrid(this, QStringLiteral("DBGrdEntradas"), QStringLiteral("cdsconsnfent"), Entries);
    DBGrdVendas = detailGrid(this, QStringLiteral("DBGrdVendas"), QStringLiteral("cdsconsnfitens"), Sales);
    // The details go into row 2 of the window's grid, whose stretch of 1 gives them the spare
    // height; sales spans both columns under the other two.
    auto *details = new QGridLayout;
    details->addWidget(titledBox(QStringLiteral("Estoque diário do produto"), DBGrdEstDiario, this), 0, 0);
    details->addWidget(titledBox(QStringLiteral("Entrada do produto"), DBGrdEntradas, this), 0, 1);
    details->addWidget(titledBox(QStringLiteral("Vendas do produto"), DBGrdVendas, this), 1, 0, 1, 2);
    static_cast<QGridLayout *>(layout())->addLayout(details, 2, 0);
    static_cast<QGridLayout *>(layout())->setRowStretch(2, 1);
}

namespace {

// Each detail dataset with the name of its date parameter: DATA_ESTOQUE for the daily stock,
// DATA_INICIAL for the other two.
const struct {
    const char *chain;
    const char *day;
} ProductDetails[] = {{"cdsEstDiario", "DATA_ESTOQUE"}, {"cdsconsnfent", "DATA_INICIAL"}, {"cdsconsnfitens", "DATA_INICIAL"}};

} // namespace

void Tfrm_consulta_movi_estoque::showProductOfCurrentRow()
{
    // Closing all three first means an inactive or empty movement chain leaves the details empty
    // rather than showing an earlier product.
    for (const auto &detail : ProductDetails)
        dmQuorin->cds(QString::fromLatin1(detail.chain)).close();
    if (!chain()->isActive() || chain()->isEmpty())
        return;
    const QVariant product = chain()->fieldByName(QStringLiteral("COD_PRODUTO"))->value();
    // The day the movements were searched from, not one typed since.
    const QVariant start = params().paramByName(QStringLiteral("DATA_MOVIMENTO")).value();
    for (const auto &detail : ProductDetails) {
        data::ClientDataSet &rows = dmQuorin->cds(QString::fromLatin1(detail.chain));
        // Every detail gets the same product and day and is then opened; chainParams reaches the
        // parameters of each dataset's statement.
        commercial::chainParams(rows).paramByName(QStringLiteral("COD_PROD")).setValue(product);
        commercial::chainParams(rows).paramByName(QString::fromLatin1(detail.day)).setValue(start);
        rows.open();
    }
}

void Tfrm_consulta_movi_estoque::DBGrid1CellClick()
{
    // The grids already show the clicked row's product: the click only tells when it
    // has no daily stock.
    if (chain()->isActive() && !chain()->isEmpty() && dmQuorin->cds(QStringLiteral("cdsEstDiario")).isEmpty())
        showInformation(QStringLiteral("Movimento não encontrado !"));
}

// F_ConProdutos points at the lookup while it is modal. Clear is declared after lookup, so it is
// destroyed first: the global is reset to nullptr before unique_ptr deletes the dialog, both on a
// normal return and when showModal throws.
void Tfrm_consulta_movi_estoque::btnBuscaProdClick()
{
    std::unique_ptr<TF_ConProdutos> lookup(F_ConProdutos = new TF_ConProdutos(dmQuorin->connection()));
    struct Clear {
        ~Clear() { F_ConProdutos = nullptr; }
    } clear;
    lookup->showModal();
}

void Tfrm_consulta_movi_estoque::closeChains()
{
    // The base's chains close first, then the three detail datasets.
    QueryWindow::closeChains();
    for (const auto &detail : ProductDetails)
        dmQuorin->cds(QString::fromLatin1(detail.chain)).close();
}
