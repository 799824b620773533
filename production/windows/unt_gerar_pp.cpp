/*
 * Builds the window that gives one production-plan number to the orders listed in the shared
 * cdsGerarPP dataset of dmProducao, and prints a plan. The buttons are meant to run in the order
 * Novo, Gravar, Imprimir. BtBtnNovaClick reopens the dataset and enables Gravar only when it has
 * rows. btnSalvarClick collects the order codes still listed, has the module's OrderNumbering
 * number them, shows the number and today's date, then closes the dataset and disables Gravar
 * again. Printing takes its number from numero_impressao, which is updated from the number field
 * whenever that field is filled.
 */
#include "production/windows/unt_gerar_pp.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "production/numbering/OrderNumbering.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

quorin::production::Tfrm_GerarPP *frm_GerarPP = nullptr;

namespace quorin::production {

Tfrm_GerarPP::Tfrm_GerarPP(QWidget *parent)
    : QuorinWindow(parent), m_global(QStringLiteral("frm_GerarPP"), this)
{
    setObjectName(QStringLiteral("frm_GerarPP"));
    setWindowTitle(QStringLiteral("Gerar Planejamento de Produção"));
    resize(900, 480);
    // The dataset is fetched by name from dmProducao, so the grid, the Novo and Gravar handlers
    // and closeOnFinish all work on the same object.
    data::ClientDataSet &orders = dmProducao->cds(QStringLiteral("cdsGerarPP"));

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Gerar Planejamento de Produção"));
    edtNumPP = shownField(QStringLiteral("edtNumPP"), page);
    edtDtGeracaoPP = shownField(QStringLiteral("edtDtGeracaoPP"), page);
    auto *header = new QFormLayout;
    header->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    header->addRow(QStringLiteral("Número PP:"), edtNumPP);
    header->addRow(QStringLiteral("Data Geração PP:"), edtDtGeracaoPP);
    auto *group = new QGroupBox(QStringLiteral("  Produtos que serão incluidos no planejamento de produção  "), page);
    DBGrid1 = listGrid(QStringLiteral("DBGrid1"), group, orders,
                       {{"COD_PROD_ACAB", "Cód. Produto"},
                        {"DES_PRODUTO", "Descrição do Produto"},
                        {"COD_PROD_FORN", "Cód. Referência"},
                        {"QTD_PRODUCAO", "Qtd. "},
                        {"QTDCX", "Qtd. Cx"},
                        {"COD_ORDEM_PROD", "Ordem", false}});
    (new QVBoxLayout(group))->addWidget(DBGrid1);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(header);
    pageLayout->addWidget(group, 1);

    auto *panel = new QHBoxLayout;
    btnSalvar = named(new BitmapButton(QStringLiteral("&Gravar Planejamento"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel), QStringLiteral("btnSair"));
    BtBtnNova = named(new BitmapButton(QStringLiteral("&Novo"), this), QStringLiteral("BtBtnNova"));
    BitBtn1 = named(new BitmapButton(QStringLiteral("&Imprimir Planejamento"), this), QStringLiteral("BitBtn1"));
    for (QWidget *button : {static_cast<QWidget *>(BtBtnNova), static_cast<QWidget *>(btnSalvar),
                            static_cast<QWidget *>(btnCancelar), static_cast<QWidget *>(BitBtn1)})
        panel->addWidget(button);
    panel->addStretch();
    panel->addWidget(btnSair);
    setCancelButton(btnSair);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(panel);

    connect(BtBtnNova, &QPushButton::clicked, this, guarded([this] { BtBtnNovaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { btnSalvarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    closeOnFinish(this, {&orders});
}

void Tfrm_GerarPP::FormShow()
{
    // Gravar stays disabled until Novo has listed at least one order, so a plan is never numbered
    // from a list that was never opened.
    btnSalvar->setEnabled(false);
}

void Tfrm_GerarPP::BtBtnNovaClick()
{
    data::ClientDataSet &orders = dmProducao->cds(QStringLiteral("cdsGerarPP"));
    // Closing before opening re-runs the query instead of reusing rows left from an earlier
    // listing.
    orders.close();
    orders.open();
    if (orders.isEmpty()) {
        btnSalvar->setEnabled(false);
        showInformation(QStringLiteral("Não existe produtos a serem incluidos no Planejamento de Produção!"));
        return;
    }
    btnSalvar->setEnabled(true);
}

// Numbers exactly the orders listed at "Novo".
void Tfrm_GerarPP::btnSalvarClick()
{
    data::ClientDataSet &orders = dmProducao->cds(QStringLiteral("cdsGerarPP"));
    QStringList listed;
    // An inactive dataset leaves the list empty. Gravar is disabled in that state, both after
    // FormShow and at the end of this method.
    if (orders.isActive()) {
        for (orders.first(); !orders.eof(); orders.next())
            listed << orders.fieldByName(QStringLiteral("COD_ORDEM_PROD"))->asString();
    }
    const OrderNumbering numbering = moduleNumbering();
    try {
        // The plan number shown is whatever numberPlan returns for exactly the codes collected
        // above.
        edtNumPP->setText(numbering.numberPlan(listed));
    } catch (const StaleStepError &e) {
        showWarning(e.text());
        BtBtnNovaClick();
        return;
    }
    edtDtGeracaoPP->setText(br::date(Clock::today()));
    showInformation(QStringLiteral("Data e Número do planejamento de produção gravado com sucesso"));
    // Closing empties the grid. Together with disabling Gravar, this means the same list cannot be
    // numbered twice without another Novo.
    orders.close();
    btnSalvar->setEnabled(false);
}

void Tfrm_GerarPP::BitBtn1Click()
{
    // A blank field keeps the previous numero_impressao. For example, after Gravar shows 15,
    // printing stores 15; later prints reuse it until another number appears. printNumbered also
    // gets the prompt asking which plan to print.
    if (!edtNumPP->text().trimmed().isEmpty())
        numero_impressao = edtNumPP->text().trimmed();
    printNumbered(numero_impressao, QStringLiteral("Impressão do Planejamento de Produção"),
                  QStringLiteral("Informe o número do planejamento a ser impresso."), QStringLiteral("COD_PP"),
                  QStringLiteral("rptPP"));
}

} // namespace quorin::production
