/*
 * Builds the "SPED Fiscal" window with its company, period, block and inventory fields on one tab.
 * It hands the chosen options to SpedGeneration on dmQuorin's database when the user clicks Gerar
 * Arquivo. abrir() creates the window, shows it modally and frees it. FormShow fills the company
 * list and defaults the period to the current month. Notices raised while the file is generated
 * reach the user through showPlain.
 */
#include "fiscal/unt_sped.h"

#include "commercial/unt_dm_quorin.h"
#include "fiscal/sped/SpedGeneration.h"
#include "platform/core/Clock.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/ufrmStatus.h"
#include "shell/unt_auxiliar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrm_sped *frm_sped = nullptr;

namespace {

// Sets the object name and returns the same widget, so a widget can be created and named in one
// expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The notices of a run: a plain box the user closes before the run goes on.
void showPlain(const QString &text)
{
    // The application title is the caption and no icon is shown.
    quorin::DialogService::current().message(quorin::applicationTitle(), text, quorin::MessageIcon::None);
}

} // namespace

Tfrm_sped::Tfrm_sped(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_sped"));
    setWindowTitle(QStringLiteral("SPED Fiscal"));

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    auto *page = named(new QWidget(tabs), QStringLiteral("TabSheet1"));
    tabs->addTab(page, QStringLiteral("Principal"));

    dbedtCodEmp = named(new quorin::data::DBEdit(page), QStringLiteral("dbedtCodEmp"));
    DBLkpCBxRazaoEmp = named(new quorin::data::DBLookupComboBox(page), QStringLiteral("DBLkpCBxRazaoEmp"));
    // Ties the company code edit to the lookup combo, so the two show the same company.
    m_company = new quorin::data::CodeLookupPair(dbedtCodEmp, DBLkpCBxRazaoEmp, this);
    dtInicial = quorin::datePicker(QStringLiteral("dtInicial"), page);
    dtFinal = quorin::datePicker(QStringLiteral("dtFinal"), page);

    auto *registers = new QGroupBox(QStringLiteral("  Gerar Registros  "), page);
    ChckBxBlocoH = named(new QCheckBox(QStringLiteral("Bloco H (Registro de Inventário)"), registers),
                         QStringLiteral("ChckBxBlocoH"));
    ChckBxBlocoK = named(new QCheckBox(QStringLiteral("Bloco K (Controle da produção)"), registers),
                         QStringLiteral("ChckBxBlocoK"));
    // Block K starts checked; block H starts unchecked.
    ChckBxBlocoK->setChecked(true);
    auto *registersLayout = new QVBoxLayout(registers);
    registersLayout->addWidget(ChckBxBlocoH);
    registersLayout->addWidget(ChckBxBlocoK);

    auto *inventory = new QGroupBox(QStringLiteral("  Parâmetros do Inventário (Bloco H)  "), page);
    dtInventario = quorin::datePicker(QStringLiteral("dtInventario"), inventory, QDate(2012, 11, 11));
    Edit1 = named(new QLineEdit(inventory), QStringLiteral("Edit1"));
    auto *inventoryLayout = new QGridLayout(inventory);
    inventoryLayout->addWidget(new QLabel(QStringLiteral("Data do Inventário"), inventory), 0, 0);
    inventoryLayout->addWidget(dtInventario, 1, 0);
    inventoryLayout->addWidget(new QLabel(QStringLiteral("Conta Analítica de Estoque"), inventory), 0, 1);
    inventoryLayout->addWidget(Edit1, 1, 1);

    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Cód. Empresa"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Razão social "), page), 0, 1);
    grid->addWidget(dbedtCodEmp, 1, 0);
    grid->addWidget(DBLkpCBxRazaoEmp, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Inicial"), page), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Data Final"), page), 2, 1);
    grid->addWidget(dtInicial, 3, 0);
    grid->addWidget(dtFinal, 3, 1);
    grid->addWidget(registers, 4, 0, 1, 2);
    grid->addWidget(inventory, 5, 0, 1, 2);

    btnGerar = named(new quorin::BitmapButton(QStringLiteral("&Gerar Arquivo"), this), QStringLiteral("btnGerar"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnGerar);
    buttons->addWidget(btnSair);

    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs);
    main->addLayout(buttons);

    connect(btnGerar, &QPushButton::clicked, this, quorin::guarded([this] { btnGerarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_sped::abrir()
{
    // The global points to the window while it is shown, is cleared after delete, and stays null
    // otherwise.
    frm_sped = new Tfrm_sped();
    frm_sped->showModal();
    delete frm_sped;
    frm_sped = nullptr;
}

void Tfrm_sped::FormShow()
{
    // The combo lists sdsEmp, keyed by COD_EMP and showing NOM_RAZAO_SOCIAL; this is set before
    // prepare() readies the code and name pair.
    DBLkpCBxRazaoEmp->setListSource(&dmQuorin->sds(QStringLiteral("sdsEmp")), QStringLiteral("COD_EMP"),
                                    QStringLiteral("NOM_RAZAO_SOCIAL"));
    m_company->prepare();
    const QDate today = quorin::Clock::today();
    dtInicial->setDate(QDate(today.year(), today.month(), 1));
    // Defaults to the whole current month, which fits the same-month check in btnGerarClick.
    dtFinal->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void Tfrm_sped::btnGerarClick()
{
    // Checked before any options are built or any generation starts.
    if (dtInicial->date().month() != dtFinal->date().month())
        mensagem_aborta(QStringLiteral("Período precisa estar dentro do mesmo mês."));

    quorin::sped::SpedOptions options;
    options.dtInicial = dtInicial->date();
    options.dtFinal = dtFinal->date();
    options.dtInventario = dtInventario->date();
    // The options carry the period, the inventory date and whether block H is generated.
    options.blocoH = ChckBxBlocoH->isChecked();
    // SpedGeneration works on dmQuorin's database and reports its notices through showPlain.
    const quorin::sped::SpedGeneration generation(dmQuorin->SQLCntBanco().database(), showPlain);
    // The generation runs inside runWithStatus with the waiting text and the message for a
    // generated file.
    runWithStatus(QStringLiteral("Aguarde, processando registro ..."),
                  QStringLiteral("Arquivo do SPED gerado "), [&] { generation.run(options); });
}
