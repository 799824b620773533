/*
 * Lists one company's and one party's invoices over a date range, and the items of the current
 * invoice, driven by an InvoiceQuerySpec so the same window serves outgoing and incoming invoices.
 * Both lists are client datasets held by the data module. searchClick fills the invoice provider's
 * parameters and opens it, a CurrentRowFollower reopens the items through
 * showItemsOfCurrentInvoice, and SearchKeys watches the four search fields, is told of each search
 * and calls dropInvoices. For outgoing invoices the invoice grid's columns are stretched whenever
 * the list is open and the window resizes.
 */
#include "fiscal/consulta_nf/InvoiceQueryWindow.h"

#include "commercial/filterwindows/FilterWindow.h"
#include "commercial/queries/QueryWindow.h"
#include "commercial/unt_dm_quorin.h"
#include "fiscal/consulta_nf/PartyCodeCheck.h"
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/LookupButton.h"
#include "platform/ui/SearchKeys.h"
#include "shell/md_modulo.h"
#include "shell/unt_auxiliar.h"
#include "shell/unt_funcoes.h"
#include "shell/unt_padraoconsulta.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace quorin::fiscal {

namespace {

// Shown when the company or the party code is empty; the dates always hold a value.
const QString FillEverything = QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");

data::DBGrid *invoiceGrid(QWidget *parent, const QString &name, data::ClientDataSet *rows,
                          const QVector<commercial::QueryGridColumn> &columns)
{
    auto *grid = new data::DBGrid(parent);
    grid->setObjectName(name);
    grid->setDataSet(rows);
    commercial::setGridColumns(grid, columns);
    return grid;
}

} // namespace

InvoiceQueryWindow::InvoiceQueryWindow(const InvoiceQuerySpec &definition, QWidget *parent)
    : QuorinWindow(parent), m_spec(definition), m_global(definition.globalName, this)
{
    setObjectName(definition.globalName);
    setWindowTitle(definition.caption);
    resize(1280, 640);
    // Borrowed from the data module, so the lists outlive the window; done drops them for that
    // reason.
    m_invoices = &dmQuorin->cds(definition.invoices);
    m_items = &dmQuorin->cds(definition.items);

    dbedtCodEmp = new QLineEdit(this);
    dbedtCodEmp->setObjectName(QStringLiteral("dbedtCodEmp"));
    dbedtCodEmp->setMaximumWidth(80);
    DBLkpCBxRazaoEmp = new data::DBLookupComboBox(this);
    DBLkpCBxRazaoEmp->setObjectName(QStringLiteral("DBLkpCBxRazaoEmp"));
    DBLkpCBxRazaoEmp->setMinimumWidth(220);
    // Pairs the company code edit with the name lookup; prepare in FormShow completes it.
    m_company = new data::CodeLookupPair(dbedtCodEmp, DBLkpCBxRazaoEmp, this);
    acceptWholeNumberTyping(dbedtCodEmp);
    edtParty = new QLineEdit(this);
    edtParty->setObjectName(definition.partyEdit);
    edtParty->setMaximumWidth(80);
    acceptWholeNumberTyping(edtParty);
    btnParty = new LookupButton(definition.partyButton, this);
    edtPartyName = new QLineEdit(this);
    edtPartyName->setObjectName(definition.partyName);
    edtPartyName->setReadOnly(true);
    edtPartyName->setFocusPolicy(Qt::ClickFocus);
    dtInicial = datePicker(QStringLiteral("dtInicial"), this);
    dtFinal = datePicker(QStringLiteral("dtFinal"), this);
    btnSearch = new BitmapButton(QStringLiteral("&Consultar"), this);
    btnSearch->setObjectName(definition.searchButton);
    btnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    auto *search = new QGridLayout;
    // Each pair takes one grid column, label on row 0 and widget on row 1, in this order.
    const std::pair<QString, QWidget *> fields[] = {
        {QStringLiteral("Cód. Empresa"), dbedtCodEmp}, {QStringLiteral("Razão social "), DBLkpCBxRazaoEmp},
        {definition.partyLabel, edtParty},               {QString(), btnParty},
        {definition.partyNameLabel, edtPartyName},       {QStringLiteral("Data Inicial"), dtInicial},
        {QStringLiteral("Data Final"), dtFinal},         {QString(), btnSearch}};
    int column = 0;
    for (const auto &[label, widget] : fields) {
        search->addWidget(new QLabel(label, this), 0, column);
        search->addWidget(widget, 1, column++);
    }
    // Column 4 is the party name, which takes the spare width.
    search->setColumnStretch(4, 1);

    DBGrdNf = invoiceGrid(this, QStringLiteral("DBGrdNf"), m_invoices, definition.invoiceColumns);
    DBGrdItensNf = invoiceGrid(this, QStringLiteral("DBGrdItensNf"), m_items, definition.itemColumns);
    btnSair = new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    setCancelButton(btnSair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(titledBox(QStringLiteral("Nota Fiscal"), DBGrdNf, this), 3);
    layout->addWidget(titledBox(QStringLiteral("Itens referente a Nota Fiscal"), DBGrdItensNf, this), 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSair);
    layout->addLayout(buttons);

    connect(edtParty, &QLineEdit::editingFinished, this, guarded([this] { partyCodeExit(); }));
    connect(btnParty, &QPushButton::clicked, this, guarded([this] { partyButtonClick(); }));
    connect(btnSearch, &QPushButton::clicked, this, guarded([this] { searchClick(); }));
    // Reloads the items on each change of the current invoice row.
    new data::CurrentRowFollower(m_invoices, [this] { showItemsOfCurrentInvoice(); }, this);
    m_keys = new SearchKeys({dbedtCodEmp, edtParty, dtInicial, dtFinal}, [this] { dropInvoices(); }, this);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Has an effect only if the shared invoice list is already open; stretchInvoiceGrid returns
    // otherwise.
    if (m_spec.outgoing)
        stretchInvoiceGrid();
}

void InvoiceQueryWindow::stretchInvoiceGrid()
{
    // A closed list has no fields to size.
    if (!m_invoices->isActive())
        return;
    for (data::Field *field : m_invoices->fields())
        field->setTag(10);
    ajusta_largura_colunas(DBGrdNf);
}

void InvoiceQueryWindow::resizeEvent(QResizeEvent *event)
{
    QuorinWindow::resizeEvent(event);
    if (m_spec.outgoing)
        stretchInvoiceGrid();
}

void InvoiceQueryWindow::FormShow()
{
    // Companies are chosen by COD_EMP and shown by NOM_RAZAO_SOCIAL.
    DBLkpCBxRazaoEmp->setListSource(commercial::lookupList(QStringLiteral("sdsEmp")), QStringLiteral("COD_EMP"),
                                    QStringLiteral("NOM_RAZAO_SOCIAL"));
    m_company->prepare();
    data::DataSet *parties = commercial::lookupList(m_spec.partyList);
    // A party list already open, e.g. from an earlier window, is reused as it is.
    if (!parties->isActive())
        parties->open();
    // One reading for both pickers, so the two dates always start equal.
    const QDateTime now = Clock::now();
    dtInicial->setDateTime(now);
    dtFinal->setDateTime(now);
}

void InvoiceQueryWindow::done(int result)
{
    // The lists live in the data module: the next window starts without them.
    m_keys->drop();
    QuorinWindow::done(result);
}

void InvoiceQueryWindow::dropInvoices()
{
    // The items are reloaded only while invoices are open, so closing here empties both grids.
    m_invoices->close(); // and with it the items
}

void InvoiceQueryWindow::partyCodeExit()
{
    // Cleared first, so an empty or unknown code never leaves a stale name.
    edtPartyName->clear();
    const QString code = edtParty->text().trimmed();
    if (code.isEmpty())
        return;
    PartyCodeCheck check([] { return dm_modulo->conexao(); }, m_spec.partyTable, m_spec.partyKey);
    const std::optional<QString> name = check.nameOf(code);
    if (!name) {
        showInformation(m_spec.partyNotFound);
        edtParty->setFocus();
        // Stops the caller too: after an unknown code, partyButtonClick does not move focus to
        // dtInicial.
        throw AbortError();
    }
    edtPartyName->setText(*name);
    edtPartyName->setCursorPosition(0);
}

void InvoiceQueryWindow::partyButtonClick()
{
    // The lookup window is owned here and also assigned to the global frm_padraoconsulta; the
    // query's condition limits the list to COD_EMP = 1.
    std::unique_ptr<Tfrm_padraoconsulta> lookup(frm_padraoconsulta = new Tfrm_padraoconsulta());
    const bool chosen = lookup->PADRAOCONSULTA(
        QStringLiteral("NOM_RAZAO_SOCIAL"),
        m_spec.partyKey + QStringLiteral(" \"Código\", NOM_RAZAO_SOCIAL \"Nome\""), QStringLiteral("COD_EMP = 1 "),
        QStringLiteral("Nome"), QStringLiteral("NOM_RAZAO_SOCIAL"), m_spec.partyTable, QStringLiteral("S"),
        m_spec.lookupCaption, true);
    if (!chosen)
        return;
    // Read before reset, since the field belongs to the lookup window's query.
    edtParty->setText(lookup->Query_Pesquisa->fieldByName(QStringLiteral("Código"))->asString());
    // Destroyed before partyCodeExit, which may throw and leave the handler.
    lookup.reset();
    partyCodeExit();
    dtInicial->setFocus();
}

void InvoiceQueryWindow::searchClick()
{
    if (dbedtCodEmp->text().trimmed().isEmpty() || edtParty->text().trimmed().isEmpty()) {
        showInformation(FillEverything);
        dbedtCodEmp->setFocus();
        return;
    }
    try {
        m_invoices->close();
        data::Params &params = m_invoices->provider()->dataSet()->params();
        // Company and party are bound as text, just as typed.
        params.paramByName(QStringLiteral("COD_EMP")).setAsString(dbedtCodEmp->text().trimmed());
        params.paramByName(m_spec.partyKey).setAsString(edtParty->text().trimmed());
        params.paramByName(QStringLiteral("DAT_INICIAL")).setAsDate(dtInicial->date());
        params.paramByName(QStringLiteral("DAT_FINAL")).setAsDate(dtFinal->date());
        m_invoices->open();
        // Told only after a successful open, so a failed search leaves the keys unmarked.
        m_keys->searched();
        if (m_invoices->isEmpty())
            showInformation(QStringLiteral("Nota Fiscal não encontrado !"));
    } catch (const std::exception &) {
        dbedtCodEmp->setFocus();
        return;
    }
    if (m_spec.outgoing) {
        // The field sizes would overflow the grid and the stretch would then cut every
        // column alike: start from what the titles and the invoices found take.
        DBGrdNf->resizeColumnsToContents();
        stretchInvoiceGrid();
    }
}

void InvoiceQueryWindow::showItemsOfCurrentInvoice()
{
    m_items->close();
    // Cleared first, so a closed or empty list leaves no invoice selected.
    CodNotaSelecionada = 0;
    SerieNotaSelecionada.clear();
    if (!m_invoices->isActive() || m_invoices->isEmpty())
        return;
    // The invoice's key as the row holds it: the company it was found for, and for an
    // incoming one its supplier, whose numbers may repeat another supplier's.
    const int company = m_invoices->fieldByName(QStringLiteral("COD_EMP"))->asInteger();
    const int number = m_invoices->fieldByName(QStringLiteral("COD_NOTA_FISCAL"))->asInteger();
    const QString series = m_invoices->fieldByName(QStringLiteral("COD_SERIE"))->asString();
    data::Params &params = m_items->provider()->dataSet()->params();
    params.paramByName(QStringLiteral("COD_EMP")).setAsInteger(company);
    params.paramByName(QStringLiteral("COD_NF")).setAsInteger(number);
    params.paramByName(QStringLiteral("COD_SERIE")).setAsString(series);
    // Incoming items also need the party key of the current row.
    if (!m_spec.outgoing)
        params.paramByName(m_spec.partyKey).setAsInteger(m_invoices->fieldByName(m_spec.partyKey)->asInteger());
    m_items->open();
    // Only outgoing invoices record the selection.
    if (m_spec.outgoing) {
        CodNotaSelecionada = number;
        SerieNotaSelecionada = series;
    }
}

} // namespace quorin::fiscal
