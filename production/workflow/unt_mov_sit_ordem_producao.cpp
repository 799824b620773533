/*
 * Moves RHPs through the sterilisation statuses from a window with four tabs: release, return from
 * sterilisation, dispatch to the sterility test and entry of the test report. Each tab's search
 * reopens one of dmProducao's shared lists for the typed RHP or shipment number. m_searched holds
 * a SearchKeys per number field, so typing over a searched number drops that list. The single save
 * button acts on the list of the current tab, through RhpStatusMoves, and then closes it. A search
 * must come before a save: saving starts disabled, and only a successful search or a matching
 * report confirmation enables it.
 */
#include "production/workflow/unt_mov_sit_ordem_producao.h"

#include "platform/core/AbortError.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldExit.h"
#include "platform/ui/SearchKeys.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "production/workflow/RhpStatusMoves.h"
#include "production/workflow/TypedFields.h"
#include "shell/unt_auxiliar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using quorin::data::ClientDataSet;
using quorin::data::DataSet;
using quorin::production::GridColumn;
using quorin::production::RhpStatusMoves;
using quorin::production::named;

// Null until the window is created elsewhere; the menu registration refers to this variable.
Tfrm_MovSitOrdemProducao *frm_MovSitOrdemProducao = nullptr;

namespace {

// The lists belong to dmProducao, so they outlive this window and must be closed by it (see
// closeLists).
ClientDataSet &list(const QString &name)
{
    return dmProducao->cds(name);
}

// Each tab's list is named by its data-set name; listFor strips the first three characters before
// reopening it.
const QString TabRelease = QStringLiteral("cdsMovOPEsterilizacao");
const QString TabReturn = QStringLiteral("cdsMovOPRetEsterilizacao");
const QString TabDispatch = QStringLiteral("cdsMovOPEnvTesteEst");
const QString TabReport = QStringLiteral("cdsMovOPRetTesteEst");

// The listed shipment and its RHPs, in the order listed.
struct Listed {
    int shipment = 0;
    QStringList rhps;
};

// An inactive list gives shipment 0 and no RHPs. The shipment is read from every row and the last
// one is kept, because the list was opened for a single shipment. The rewind leaves the grid on
// its first row.
Listed listedShipment(DataSet &rows)
{
    Listed listed;
    if (!rows.isActive())
        return listed;
    for (rows.first(); !rows.eof(); rows.next()) {
        listed.shipment = rows.fieldByName(QStringLiteral("COD_REMESSA_ESTERILIZACAO"))->asInteger();
        listed.rhps << rows.fieldByName(QStringLiteral("COD_RHP"))->asString();
    }
    rows.first();
    return listed;
}

// Builds a tab's grid columns. removeIf drops those flagged not visible: Data Retorno on the
// return tab, and the quarantine and test-dispatch columns unless quarantine is set, which only
// the report tab does.
quorin::data::DBGrid *shipmentGrid(QWidget *parent, const QString &name, const QString &dataSet, bool quarantine)
{
    QVector<GridColumn> columns = {
        {"COD_LOTE", "Núm. Lote"},
        {"COD_RHP", "Núm. RHP"},
        {"COD_PROD_ACAB", "Cód. Produto"},
        {"DES_PRODUTO", "Descrição do Produto"},
        {"COD_PROD_FORN", "Cód. Referência"},
        {"DATA_PRODUCAO", "Data Produção"},
        {"QTD_PRODUCAO", "Qtd. Produção"},
        {"DATA_ENVIO_ESTERILIZACAO", "Data Envio"},
        {"COD_REMESSA_ESTERILIZACAO", "Núm. Remessa"},
        {"COD_PEDIDO_ENV_ESTERILIZACAO", "Núm. Pedido"},
        {"DAT_CADASTRO", "Data Pedido"},
        {"COD_NOTA_FISCAL", "Núm. NFE"},
        {"DAT_EMISSAO", "Data Emissão"},
        {"DATA_RETORNO_ESTERILIZACAO", "Data Retorno", dataSet != TabReturn},
        {"DATA_INICIO_QUARENTENA", "Início Quarentena", quarantine},
        {"DATA_FINAL_QUARENTENA", "Fim Quarentena", quarantine},
        {"DATA_ENVIO_TESTE_ESTERILIDADE", "Envio Teste", quarantine},
    };
    columns.removeIf([](const GridColumn &c) { return !c.visible; });
    return quorin::production::listGrid(name, parent, list(dataSet), columns);
}

// A search row: the number field, its search button.
QHBoxLayout *searchRow(QWidget *page, const QString &caption, QLineEdit *field, QPushButton *button)
{
    auto *row = new QHBoxLayout();
    row->addWidget(new QLabel(caption, page));
    // Caps the number field at 140 pixels; the stretch keeps the field and its button at the left.
    field->setMaximumWidth(140);
    row->addWidget(field);
    row->addWidget(button);
    row->addStretch();
    return row;
}

// A tab that lists the RHPs of one shipment: its number, search button, list and the
// group of the step's own fields (filled by the caller).
struct ShipmentTab {
    QLineEdit *number;
    QPushButton *search;
    quorin::data::DBGrid *grid;
    QGroupBox *group;
};

// Builds a shipment tab: a number field that takes only whole numbers, its search button, the grid
// over dataSet and an empty group. The caller fills the group and keeps the widgets it returns.
ShipmentTab addShipmentTab(QTabWidget *tabs, const QString &caption, const QString &dataSet, bool quarantine,
                           const char *numberName, const char *searchName, const char *gridName,
                           const QString &groupCaption, const char *groupName)
{
    auto *page = new QWidget(tabs);
    ShipmentTab tab;
    tab.number = named(new QLineEdit(page), QString::fromLatin1(numberName));
    quorin::acceptWholeNumberTyping(tab.number);
    tab.search = named(new quorin::BitmapButton(QStringLiteral("&Buscar"), page), QString::fromLatin1(searchName));
    tab.grid = shipmentGrid(page, QString::fromLatin1(gridName), dataSet, quarantine);
    tab.group = named(new QGroupBox(groupCaption, page), QString::fromLatin1(groupName));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(searchRow(page, QStringLiteral("Número Remessa:"), tab.number, tab.search));
    layout->addWidget(tab.grid);
    layout->addWidget(tab.group);
    tabs->addTab(page, caption);
    return tab;
}

// A report number and its confirmation, both upper case; the confirmation is typed.
void reportNumberFields(QGroupBox *group, QLineEdit *number, QLineEdit *confirmation)
{
    // Sets up both report-number fields as upper case and refuses paste in the confirmation field
    // only, so the confirmation has to be typed.
    quorin::production::typeUpperCase(number);
    quorin::production::typeUpperCase(confirmation);
    quorin::production::refusePaste(confirmation);
    // A 2 by 2 grid; the report tab later adds its result group at column 2, which relies on this
    // layout being a QGridLayout.
    auto *layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Número do Laudo"), group), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Conf. Número do Laudo"), group), 0, 1);
    layout->addWidget(number, 1, 0);
    layout->addWidget(confirmation, 1, 1);
}

// The listed shipment; a save with nothing listed ends here.
Listed listedOrAbort(DataSet &rows)
{
    // Used by the shipment saves, so an empty or unopened list stops the save before any report
    // number or company is checked.
    const Listed listed = listedShipment(rows);
    if (listed.rhps.isEmpty())
        mensagem_aborta(QStringLiteral("Nenhuma RHP listada: faça a busca antes de gravar."));
    return listed;
}

void showDone(const QString &text)
{
    quorin::showInformation(text);
}

// The confirmed report number of a save; a missing or different one ends the save.
QString confirmedOrAbort(const QLineEdit *number, const QLineEdit *confirmation)
{
    // Turns the UserError of a missing or different number into mensagem_aborta, which ends the
    // save like the other checks.
    try {
        return quorin::production::confirmedReportNumber(number->text(), confirmation->text());
    } catch (const quorin::UserError &e) {
        mensagem_aborta(e.text());
    }
}

} // namespace

Tfrm_MovSitOrdemProducao::Tfrm_MovSitOrdemProducao(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_MovSitOrdemProducao"));
    setWindowTitle(QStringLiteral("Movimentação da situação da RHP"));
    // Wide enough for the four tabs side by side.
    resize(1080, 560); // wide enough for the four tabs side by side
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));

    // ---- tab 0
    auto *page0 = new QWidget(PageControl1);
    edtNumRHP = named(new QLineEdit(page0), QStringLiteral("edtNumRHP"));
    BtBtnBusca = named(new quorin::BitmapButton(QStringLiteral("&Buscar"), page0), QStringLiteral("BtBtnBusca"));
    auto *rhpData = new QGridLayout();
    const QStringList captions = {QStringLiteral("Cód. Produto:"),   QStringLiteral("Descrição:"),
                                  QStringLiteral("Referência:"),     QStringLiteral("Quantidade:"),
                                  QStringLiteral("Data Produção:"),  QStringLiteral("Data Vencimento:"),
                                  QStringLiteral("Horário Geração:")};
    // Pointers to the label members, so the loop creates each value label, names it and stores it
    // in its member; the three arrays must keep the same order and length.
    QLabel **values[] = {&lblCodProduto,   &lblDesProduto,     &lblReferencia, &lblQuantidade,
                         &lblDataProducao, &lblDataVencimento, &lblHorario};
    const char *names[] = {"lblCodProduto",   "lblDesProduto",     "lblReferencia", "lblQuantidade",
                           "lblDataProducao", "lblDataVencimento", "lblHorario"};
    for (int i = 0; i < captions.size(); ++i) {
        rhpData->addWidget(new QLabel(captions[i], page0), i, 0);
        *values[i] = named(new QLabel(page0), QString::fromLatin1(names[i]));
        rhpData->addWidget(*values[i], i, 1);
    }
    // Column 2 takes the spare width, so the values stay beside their captions.
    rhpData->setColumnStretch(2, 1); // the values stay beside their captions
    auto *layout0 = new QVBoxLayout(page0);
    layout0->addLayout(searchRow(page0, QStringLiteral("Número RHP:"), edtNumRHP, BtBtnBusca));
    layout0->addLayout(rhpData);
    layout0->addStretch();
    PageControl1->addTab(page0, QStringLiteral("Liberar RHP para esterilização"));

    // ---- tab 1
    const ShipmentTab returned = addShipmentTab(
        PageControl1, QStringLiteral("Processar retorno da esterilização"), TabReturn, false, "edtNumRemessa",
        "btnRetEsterilizacao", "grdRetEsterilizacao", QStringLiteral("  Dados do laudo da esterilização  "),
        "grpLaudoEsterilizacao");
    edtNumRemessa = returned.number;
    btnRetEsterilizacao = returned.search;
    grdRetEsterilizacao = returned.grid;
    grpLaudoEsterilizacao = returned.group;
    edtNumlaudoEst = named(new QLineEdit(grpLaudoEsterilizacao), QStringLiteral("edtNumlaudoEst"));
    edtConfNumlaudoEst = named(new QLineEdit(grpLaudoEsterilizacao), QStringLiteral("edtConfNumlaudoEst"));
    reportNumberFields(grpLaudoEsterilizacao, edtNumlaudoEst, edtConfNumlaudoEst);
    // The report group stays disabled until a search succeeds.
    grpLaudoEsterilizacao->setEnabled(false);

    // ---- tab 2
    const ShipmentTab dispatched = addShipmentTab(
        PageControl1, QStringLiteral("Enviar amostras para teste de esterilidade"), TabDispatch, false,
        "edtNumRemTesteEst", "btnBuscaRemTesteEst", "grdEnvTesteEst",
        QStringLiteral("  Dados da empresa responsável pelo teste de esterilidade  "), "grpEmpresaTeste");
    edtNumRemTesteEst = dispatched.number;
    btnBuscaRemTesteEst = dispatched.search;
    grdEnvTesteEst = dispatched.grid;
    grpEmpresaTeste = dispatched.group;
    dbLkpCliente = named(new quorin::data::DBLookupComboBox(grpEmpresaTeste), QStringLiteral("dbLkpCliente"));
    dbEdtCodClie = named(new quorin::data::DBEdit(grpEmpresaTeste), QStringLiteral("dbEdtCodClie"));
    // The code is shown from the bound customer list and cannot be typed over; saveTestDispatch
    // reads it from here.
    dbEdtCodClie->setReadOnly(true);
    // Lets eventFilter see the lookup's key presses, for Ctrl+A.
    dbLkpCliente->installEventFilter(this);
    auto *company = new QGridLayout(grpEmpresaTeste);
    company->addWidget(new QLabel(QStringLiteral("Código"), grpEmpresaTeste), 0, 0);
    company->addWidget(dbEdtCodClie, 1, 0);
    company->addWidget(dbLkpCliente, 1, 1);
    company->setColumnStretch(1, 1);

    // ---- tab 3
    const ShipmentTab reported = addShipmentTab(
        PageControl1, QStringLiteral("Processar retorno do laudo de esterilidade"), TabReport, true,
        "edtNumRemRetTesteESt", "btnBuscaRetTesteESt", "grdRetTesteEst",
        QStringLiteral("  Dados do laudo do teste de esterilidade  "), "grpLaudoTeste");
    edtNumRemRetTesteESt = reported.number;
    btnBuscaRetTesteESt = reported.search;
    grdRetTesteEst = reported.grid;
    grpLaudoTeste = reported.group;
    edtNumLaudo = named(new QLineEdit(grpLaudoTeste), QStringLiteral("edtNumLaudo"));
    edtConfLaudo = named(new QLineEdit(grpLaudoTeste), QStringLiteral("edtConfLaudo"));
    reportNumberFields(grpLaudoTeste, edtNumLaudo, edtConfLaudo);
    RdGrpSitLaudo = named(new QGroupBox(QStringLiteral("  Situação do Laudo  "), grpLaudoTeste),
                          QStringLiteral("RdGrpSitLaudo"));
    rbAprovado = named(new QRadioButton(QStringLiteral("  Aprovado"), RdGrpSitLaudo), QStringLiteral("rbAprovado"));
    rbReprovado = named(new QRadioButton(QStringLiteral("  Reprovado"), RdGrpSitLaudo), QStringLiteral("rbReprovado"));
    auto *results = new QHBoxLayout(RdGrpSitLaudo);
    results->addWidget(rbAprovado);
    results->addWidget(rbReprovado);
    // Places the result group to the right of both report-number rows, spanning two grid rows.
    static_cast<QGridLayout *>(grpLaudoTeste->layout())->addWidget(RdGrpSitLaudo, 0, 2, 2, 1);
    grpLaudoTeste->setEnabled(false);

    // ---- buttons
    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Gravar movimentação"), this),
                      QStringLiteral("btnSalvar"));
    // Stays disabled until a search or a matching confirmation enables it.
    btnSalvar->setEnabled(false);
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);

    // Leaving a confirmation field compares it with its number; a match enables saving.
    quorin::onFieldExit(edtConfNumlaudoEst, quorin::guarded([this] {
        confirmationLeft(edtNumlaudoEst, edtConfNumlaudoEst);
    }));
    quorin::onFieldExit(edtConfLaudo, quorin::guarded([this] { confirmationLeft(edtNumLaudo, edtConfLaudo); }));
    connect(BtBtnBusca, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnBuscaClick(); }));
    connect(btnRetEsterilizacao, &QPushButton::clicked, this,
            quorin::guarded([this] { btnRetEsterilizacaoClick(); }));
    connect(btnBuscaRemTesteEst, &QPushButton::clicked, this,
            quorin::guarded([this] { btnBuscaRemTesteEstClick(); }));
    connect(btnBuscaRetTesteESt, &QPushButton::clicked, this,
            quorin::guarded([this] { btnBuscaRetTesteEStClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

    // A number typed over after a search leaves its tab's list, which the save acts on,
    // naming another RHP or shipment: the list goes and the tab is searched again.
    const struct {
        QLineEdit *field;
        QString list;
        QList<QWidget *> actions;
    } searches[] = {{edtNumRHP, TabRelease, {}},
                    {edtNumRemessa, TabReturn, {grpLaudoEsterilizacao}},
                    {edtNumRemTesteEst, TabDispatch, {}},
                    {edtNumRemRetTesteESt, TabReport, {grpLaudoTeste}}};
    // Each field's SearchKeys is stored, and listFor looks it up by field.
    for (const auto &search : searches)
        m_searched.insert(search.field,
                          quorin::production::searchedBy(search.field, {&list(search.list)}, search.actions, this));
    // Refills the tab-0 labels from the release list's current row.
    new quorin::data::CurrentRowFollower(&list(TabRelease), [this] { showRelease(); }, this);
}

// Reopens a tab's list for the typed number; a number the list cannot be read with
// says so with the text typed, and the field is emptied for a new one.
ClientDataSet &Tfrm_MovSitOrdemProducao::listFor(QLineEdit *field, const QString &dataSet, const QString &param,
                                                 const QVariant &value, const QString &invalid)
{
    // Drops the old search before reopening, so a failed reopen leaves the field unsearched. Only
    // a successful reopen marks it searched again.
    quorin::SearchKeys *keys = m_searched.value(field);
    keys->drop();
    const QString typed = field->text().trimmed();
    try {
        // Reopens the list under its name without the first three characters, for example
        // "cdsMovOPEsterilizacao" becomes "MovOPEsterilizacao", filtered by param, such as
        // "COD_RHP", set to value.
        ClientDataSet &rows = quorin::production::reopenList(dataSet.mid(3), param, value);
        keys->searched();
        return rows;
    } catch (const std::exception &) {
        // Any exception empties the field, puts the focus back and ends the search with the
        // invalid text and what was typed, for example "Número do lote inválido: X9".
        field->clear();
        field->setFocus();
        mensagem_aborta(invalid + typed);
    }
}

bool Tfrm_MovSitOrdemProducao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == dbLkpCliente) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+A in the customer lookup clears the chosen company, and the key is consumed so the
        // lookup does not handle it as well.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            dbLkpCliente->clearChoice();
            return true;
        }
    }
    return QuorinWindow::eventFilter(watched, event);
}

void Tfrm_MovSitOrdemProducao::confirmationLeft(QLineEdit *number, QLineEdit *confirmation)
{
    // On a mismatch the user is told and sent back to the confirmation, and btnSalvar is left as
    // it was.
    if (number->text().trimmed() != confirmation->text().trimmed()) {
        quorin::showInformation(QStringLiteral("Número do laudo não confere"));
        confirmation->setFocus();
        return;
    }
    btnSalvar->setEnabled(true);
}

void Tfrm_MovSitOrdemProducao::BtBtnBuscaClick()
{
    // An empty RHP number ends the search before any list is touched.
    if (edtNumRHP->text().trimmed().isEmpty()) {
        edtNumRHP->setFocus();
        mensagem_aborta(QStringLiteral("É necessario que o número da RHP esteja preenchido ..."));
    }
    const ClientDataSet &rows = listFor(edtNumRHP, TabRelease, QStringLiteral("COD_RHP"),
                                        edtNumRHP->text().trimmed(), QStringLiteral("Número do lote inválido: "));
    // A reopened list with no rows ends the search with saving still in its previous state.
    if (rows.isEmpty())
        mensagem_aborta(QStringLiteral("RHP não encontrada ou finalizada!"));
    btnSalvar->setEnabled(true);
}

void Tfrm_MovSitOrdemProducao::showRelease()
{
    const ClientDataSet &rows = list(TabRelease);
    // With no open list or no rows, every label is emptied.
    const bool found = rows.isActive() && !rows.isEmpty();
    const auto shown = [&](const char *field) {
        return found ? rows.fieldByName(QString::fromLatin1(field))->displayText() : QString();
    };
    lblCodProduto->setText(shown("COD_PROD_ACAB"));
    lblDesProduto->setText(shown("DES_PRODUTO"));
    lblReferencia->setText(shown("COD_PROD_FORN"));
    lblQuantidade->setText(shown("QTD_PRODUCAO"));
    lblDataProducao->setText(shown("DATA_PRODUCAO"));
    lblDataVencimento->setText(shown("DATA_VENCIMENTO"));
    lblHorario->setText(shown("HORAS_PRODUCAO"));
}

bool Tfrm_MovSitOrdemProducao::listShipment(QLineEdit *field, const QString &dataSet, const QString &notFound)
{
    const QString typed = field->text().trimmed();
    if (typed.isEmpty()) {
        field->setFocus();
        mensagem_aborta(QStringLiteral("É necessario que o número da remessa esteja preenchido ..."));
    }
    const QString invalid = QStringLiteral("Número da remessa inválido: ");
    int shipment = 0;
    try {
        // The empty message is never shown: the catch builds its own text from what was typed, so
        // "12a" gives "Número da remessa inválido: 12a".
        shipment = quorin::production::typedCode(typed, QString());
    } catch (const quorin::UserError &) {
        field->clear();
        field->setFocus();
        mensagem_aborta(invalid + typed);
    }
    ClientDataSet &rows = listFor(field, dataSet, QStringLiteral("COD_REMESSA"), shipment, invalid);
    // Returns only when the list has rows; every failure ends the search before it returns.
    if (rows.isEmpty())
        mensagem_aborta(notFound);
    return true;
}

void Tfrm_MovSitOrdemProducao::btnRetEsterilizacaoClick()
{
    // Disables the group before searching, so a failed search leaves the report fields disabled.
    grpLaudoEsterilizacao->setEnabled(false);
    listShipment(edtNumRemessa, TabReturn,
                 QStringLiteral("Não existe Ordem de Produção a processar o retorno de remessa de esterilização!"));
    grpLaudoEsterilizacao->setEnabled(true);
}

void Tfrm_MovSitOrdemProducao::btnBuscaRemTesteEstClick()
{
    listShipment(edtNumRemTesteEst, TabDispatch,
                 QStringLiteral("Não existe Ordem de Produção a processar remessa para teste de esterilidade !"));
    DataSet &customers = dmProducao->sds(QStringLiteral("sdsCliente"));
    // Reopens the customer list on each search, then clears the lookup and the code, so a company
    // must be chosen again for this shipment.
    customers.close();
    customers.open();
    dbLkpCliente->setListSource(&customers, QStringLiteral("COD_CLIENTE"), QStringLiteral("NOM_RAZAO_SOCIAL"));
    dbLkpCliente->clearChoice();
    dbEdtCodClie->bind(&customers, QStringLiteral("COD_CLIENTE"));
    dbEdtCodClie->clear();
    btnSalvar->setEnabled(true);
}

void Tfrm_MovSitOrdemProducao::btnBuscaRetTesteEStClick()
{
    grpLaudoTeste->setEnabled(false);
    listShipment(edtNumRemRetTesteESt, TabReport,
                 QStringLiteral("Não existe Ordem de Produção a processar retorno do teste de esterilidade !"));
    grpLaudoTeste->setEnabled(true);
    // Defaults the result to approved after each successful search.
    rbAprovado->setChecked(true);
}

void Tfrm_MovSitOrdemProducao::btnSalvarClick()
{
    // The indexes follow the order in which the constructor adds the tabs; any other index does
    // nothing.
    switch (PageControl1->currentIndex()) {
    case 0: saveReleaseForSterilisation(); break;
    case 1: saveSterilisationReturn(); break;
    case 2: saveTestDispatch(); break;
    case 3: saveTestReport(); break;
    }
    // After a save the focus goes to the tab's first field, for the next number.
    focusPageStart(PageControl1); // the next number is typed straight away
}

void Tfrm_MovSitOrdemProducao::saveReleaseForSterilisation()
{
    ClientDataSet &rows = list(TabRelease);
    if (!rows.isActive() || rows.isEmpty())
        mensagem_aborta(QStringLiteral("Nenhuma RHP listada: faça a busca antes de gravar."));
    // Only the first row's RHP is sent; releaseForSterilisation moves every row of that RHP.
    rows.first();
    const QString rhp = rows.fieldByName(QStringLiteral("COD_RHP"))->asString();
    RhpStatusMoves(dmProducao->SQLCntBanco().database()).releaseForSterilisation(rhp);
    // Closing the list after the move means a second save needs a new search.
    rows.close();
    showDone(QStringLiteral("Situação da RHP alterada com sucesso!"));
}

void Tfrm_MovSitOrdemProducao::saveSterilisationReturn()
{
    const Listed listed = listedOrAbort(list(TabReturn));
    // The report number is checked only after the list, so a save with nothing listed reports that
    // first.
    const QString number = confirmedOrAbort(edtNumlaudoEst, edtConfNumlaudoEst);
    RhpStatusMoves(dmProducao->SQLCntBanco().database()).returnFromSterilisation(listed.shipment, listed.rhps, number);
    list(TabReturn).close();
    showDone(QStringLiteral("Data e Status de retorno de esterilização gravado com sucesso !"));
}

void Tfrm_MovSitOrdemProducao::saveTestDispatch()
{
    const Listed listed = listedOrAbort(list(TabDispatch));
    // Requires a chosen company before reading its code.
    if (dbLkpCliente->keyValue().isNull())
        mensagem_aborta(QStringLiteral("Escolha a empresa responsável pelo teste de esterilidade."));
    // The code comes from the field bound to the customer list. A non-numeric or non-positive code
    // ends the save with the text shown.
    const int laboratory = quorin::production::typedCode(
        dbEdtCodClie->text(), QStringLiteral("Código do cliente inválido: ") + dbEdtCodClie->text().trimmed());
    RhpStatusMoves(dmProducao->SQLCntBanco().database()).sendToSterilityTest(listed.shipment, listed.rhps, laboratory);
    list(TabDispatch).close();
    // Closes the customer list too, since the next dispatch search reopens it.
    dmProducao->sds(QStringLiteral("sdsCliente")).close();
    showDone(QStringLiteral("Data e Status de envio para teste de esterilidade gravado com sucesso !"));
}

void Tfrm_MovSitOrdemProducao::saveTestReport()
{
    const Listed listed = listedOrAbort(list(TabReport));
    const QString number = confirmedOrAbort(edtNumLaudo, edtConfLaudo);
    RhpStatusMoves(dmProducao->SQLCntBanco().database())
        .enterTestReport(listed.shipment, listed.rhps, number, !rbReprovado->isChecked());
    list(TabReport).close();
    showDone(QStringLiteral("Data e Status de retorno do teste de esterilidade gravado com sucesso !"));
}

void Tfrm_MovSitOrdemProducao::closeLists()
{
    // Closes the four shared lists and the customer list, so none stays open in dmProducao after
    // the window.
    for (const QString &name : {TabRelease, TabReturn, TabDispatch, TabReport})
        list(name).close();
    dmProducao->sds(QStringLiteral("sdsCliente")).close();
}

void Tfrm_MovSitOrdemProducao::closeEvent(QCloseEvent *event)
{
    // Lists are closed before the base close handling runs.
    closeLists();
    QuorinWindow::closeEvent(event);
}
