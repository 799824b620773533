/*
 * Lists the production orders of one plan in two grids: those still waiting for an RHP number and
 * those that already have one. A double-click numbers the RHP of the first grid's current order
 * through the module's order numbering. Each search, and each numbering attempt, reopens both
 * lists by plan code, and the first grid is enabled only while it has rows. The two print buttons
 * share one path that copies the RHP code of the second grid's current row into numero_impressao
 * before printing.
 */
#include "production/windows/unt_gerar_RHP.h"

#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "production/numbering/OrderNumbering.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

quorin::production::Tfrm_gerar_RHP *frm_gerar_RHP = nullptr;

namespace quorin::production {

namespace {
// Both lists belong to the production data module and are looked up by name on every call; each
// method here reaches them through these two helpers.
data::ClientDataSet &waiting() { return dmProducao->cds(QStringLiteral("cdsGerarRHP")); }
data::ClientDataSet &numbered() { return dmProducao->cds(QStringLiteral("cdsRHPGerada")); }
} // namespace

Tfrm_gerar_RHP::Tfrm_gerar_RHP(QWidget *parent)
    : QuorinWindow(parent), m_global(QStringLiteral("frm_gerar_RHP"), this)
{
    setObjectName(QStringLiteral("frm_gerar_RHP"));
    setWindowTitle(QStringLiteral("Gerar RHP por produto"));
    resize(980, 600);

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Gerar RHP por produto"));
    edtNumPP = named(new QLineEdit(page), QStringLiteral("edtNumPP"));
    edtNumPP->setMaximumWidth(120);
    BtBtnBusca = named(new BitmapButton(QStringLiteral("Buscar"), page), QStringLiteral("BtBtnBusca"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Número PP:"), page));
    search->addWidget(edtNumPP);
    search->addWidget(BtBtnBusca);
    search->addStretch();

    auto *upper = new QGroupBox(QStringLiteral("  Produtos pertencentes ao PP a ser gerada a RHP  "), page);
    DBGrid1 = listGrid(QStringLiteral("DBGrid1"), upper, waiting(),
                       {{"COD_PP", "Cód. PP"},
                        {"DATA_GERACAO_PP", "Data Geração PP"},
                        {"COD_PROD_ACAB", "Cód. Produto"},
                        {"DES_PRODUTO", "Descrição do Produto"},
                        {"COD_PROD_FORN", "Cód. Referência"},
                        {"QTD_PRODUCAO", "Qtd."},
                        {"QTDCX", "Qtd. Cx"},
                        {"COD_ORDEM_PROD", "Ordem", false}});
    DBGrid1->setToolTip(QStringLiteral("  Dê um click duplo no produto que deseja gerar  RHP."));
    // Stays disabled until a search returns at least one waiting order, so a double-click cannot
    // act before a plan has been listed.
    DBGrid1->setEnabled(false);
    (new QVBoxLayout(upper))->addWidget(DBGrid1);
    auto *lower = new QGroupBox(QStringLiteral("  Produtos pertencentes ao PP com RHP já gerada  "), page);
    DBGrid2 = listGrid(QStringLiteral("DBGrid2"), lower, numbered(),
                       {{"COD_PP", "Cód. PP"},
                        {"DATA_GERACAO_PP", "Data Geração PP"},
                        {"COD_RHP", "Cód. RHP"},
                        {"COD_LOTE", "Cód. Lote"},
                        {"DATA_PRODUCAO", "Data Produção"},
                        {"COD_PROD_ACAB", "Cód. Produto"},
                        {"DES_PRODUTO", "Descrição do Produto"},
                        {"COD_PROD_FORN", "Cód. Referência"},
                        {"SITUACAO", "Situação"},
                        {"QTD_PRODUCAO", "Qtd."},
                        {"QTDCX", "Qtd. Cx"},
                        {"COD_ORDEM_PROD", "Ordem", false}});
    (new QVBoxLayout(lower))->addWidget(DBGrid2);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(search);
    pageLayout->addWidget(upper, 1);
    pageLayout->addWidget(lower, 1);

    btnSair = named(new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel), QStringLiteral("btnSair"));
    BitBtn1 = named(new BitmapButton(QStringLiteral("&Imprimir RHP"), this), QStringLiteral("BitBtn1"));
    BitBtn2 = named(new BitmapButton(QStringLiteral("&Imprimir RHP CATGUT"), this), QStringLiteral("BitBtn2"));
    setCancelButton(btnSair);
    auto *panel = new QHBoxLayout;
    panel->addWidget(BitBtn1);
    panel->addWidget(BitBtn2);
    panel->addStretch();
    panel->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(panel);

    connect(BtBtnBusca, &QPushButton::clicked, this, guarded([this] { BtBtnBuscaClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this] { DBGrid1DblClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    closeOnFinish(this, {&waiting(), &numbered()});
    // A plan number typed over drops the orders of the plan searched before.
    m_keys = searchedBy(edtNumPP, {&waiting(), &numbered()}, {DBGrid1}, this);
}

void Tfrm_gerar_RHP::list()
{
    // Both lists are filtered by the same trimmed plan code, so the two grids show one plan; an
    // exception from reopenList reaches the caller, which reports the number as invalid.
    const QString plan = edtNumPP->text().trimmed();
    reopenList(QStringLiteral("GerarRHP"), QStringLiteral("COD_PP"), plan);
    reopenList(QStringLiteral("RHPGerada"), QStringLiteral("COD_PP"), plan);
    DBGrid1->setEnabled(!waiting().isEmpty());
}

void Tfrm_gerar_RHP::BtBtnBuscaClick()
{
    // Only an empty field is refused here; any other text goes to list(), and only an exception
    // thrown from it is reported as an invalid number.
    if (edtNumPP->text().isEmpty()) {
        showInformation(QStringLiteral("É necessario que o número do planejamento de produção esteja preenchido ..."));
        edtNumPP->setFocus();
        return;
    }
    try {
        list();
        // Marked as searched only after both lists reopened without error; on failure the keys are
        // dropped instead, and the field is cleared and refocused.
        m_keys->searched();
    } catch (const std::exception &) {
        m_keys->drop();
        showWarning(QStringLiteral("Número do planejamento de produção inválido: ") + edtNumPP->text().trimmed());
        edtNumPP->clear();
        edtNumPP->setFocus();
    }
}

void Tfrm_gerar_RHP::DBGrid1DblClick()
{
    if (!waiting().isActive() || waiting().isEmpty())
        return;
    if (!confirm(QStringLiteral("Você tem certeza que deseja gerar a RHP?"))) {
        showInformation(QStringLiteral("Operação cancelada"));
        return;
    }
    // The key comes from the waiting grid's current row: order, plan, an empty RHP code (the
    // waiting list carries no RHP column), and the finished product code.
    const OrderKey key{waiting().fieldByName(QStringLiteral("COD_ORDEM_PROD"))->asString(),
                       waiting().fieldByName(QStringLiteral("COD_PP"))->asString(), QString(),
                       waiting().fieldByName(QStringLiteral("COD_PROD_ACAB"))->asInteger()};
    const OrderNumbering numbering = moduleNumbering();
    try {
        // A StaleStepError is shown as a warning and the lists still reload; any other exception
        // leaves before list() and reaches the guarded wrapper set up in the constructor.
        numbering.numberRhp(key);
        showInformation(QStringLiteral("Data e Número da RHP gravado com sucesso"));
    } catch (const StaleStepError &e) {
        showWarning(e.text());
    }
    // Reloaded after a success or a stale step alike, so both grids reflect what is now stored for
    // the plan.
    list();
}

void Tfrm_gerar_RHP::print(const QString &report)
{
    // With a row current in the second grid, its RHP code replaces numero_impressao; with no
    // listed RHP, the value left from before is passed on, together with a prompt asking for the
    // number.
    if (numbered().isActive() && !numbered().isEmpty())
        numero_impressao = numbered().fieldByName(QStringLiteral("COD_RHP"))->asString().trimmed();
    printNumbered(numero_impressao, QStringLiteral("Impressão da RHP"),
                  QStringLiteral("Informe o número da RHP a ser impressa."), QStringLiteral("COD_RHP"), report);
}

} // namespace quorin::production
