/*
 * Looks up one outgoing invoice by company, number and series, shows its header, items and
 * receivables, and cancels it on request. A search fills the parameters of four shared queries of
 * dmQuorin and opens their datasets in order. The header opens first, then items, order and
 * receivables, keyed by numbers read from the header. Cancelling gathers the open records into a
 * ListedInvoice and hands it to InvoiceCancellation on the main database connection. The datasets
 * belong to the data module, so every reset, and the window's destruction, closes them.
 */
#include "fiscal/unt_cancela_nf.h"

#include "commercial/CompanyField.h"
#include "commercial/unt_dm_quorin.h"
#include "fiscal/InvoiceCancellation.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_cancela_nf *frm_cancela_nf = nullptr;

using quorin::data::ClientDataSet;

namespace {

// Each accessor looks its dataset up by name in dmQuorin on every call.
ClientDataSet &header() { return dmQuorin->cds(QStringLiteral("cdsConsultaNf")); }
ClientDataSet &items() { return dmQuorin->cds(QStringLiteral("cdsConsultaNfItens")); }
ClientDataSet &order() { return dmQuorin->cds(QStringLiteral("cdsConsultaPedido")); }
ClientDataSet &receivables() { return dmQuorin->cds(QStringLiteral("cdsConsultaTitulo")); }

// The header panel: caption and field of each data-aware text.
struct HeaderText {
    const char *caption;
    const char *field;
};
// Entries fill the header three to a row. The entry at index 4, "Número Pedido", goes to row 1,
// with its caption in column 2 and its value in column 3.
const HeaderText kHeaderTexts[] = {
    {"Número NF :", "COD_NOTA_FISCAL"}, {"Cód. Cliente :", "COD_CLIENTE"},
    {"Razão cliente :", "NOM_RAZAO_SOCIAL"}, {"Data emissão :", "DAT_EMISSAO"},
    {"Número Pedido :", "COD_PEDIDO"}, {"Fantasia cliente :", "NOM_FANTASIA"},
    {"Carga :", "COD_CARGA"}, {"Vlr. Total NF :", "VLR_TOT_NOTA"},
    {"Vendedor :", "NOM_VENDEDOR"},
};

// The header's codes show with at least four digits.
const char *const kFourDigitCodes[] = {"COD_NOTA_FISCAL", "COD_CLIENTE", "COD_PEDIDO", "COD_CARGA"};

// A parameter of a chain's query.
quorin::data::Param &param(const char *query, const char *name)
{
    return dmQuorin->query(QString::fromLatin1(query)).paramByName(QString::fromLatin1(name));
}

// A null header number throws UserError with the field's name, so the caller never gets a zero in
// its place.
int headerNumber(const char *field)
{
    const quorin::data::Field *f = header().fieldByName(QString::fromLatin1(field));
    if (f->isNull())
        throw quorin::UserError(QString::fromLatin1(field));
    return f->asInteger();
}

// Surrounding blanks are ignored, so " 12 " gives 12. "12a" or an empty text throws UserError with
// the text as typed.
int typedNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw quorin::UserError(text);
    return value;
}

} // namespace

Tfrm_cancela_nf::Tfrm_cancela_nf(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_cancela_nf"));
    setWindowTitle(QStringLiteral("Consulta/Cancela Nota Fiscal de Saída"));

    auto *searchPanel = new QGroupBox(this);
    auto *searchGrid = new QGridLayout(searchPanel);
    m_company = new CompanyField(searchPanel, searchGrid, 0);
    dbedtCodEmp = m_company->code();
    DBLkpCBxRazaoEmp = m_company->name();
    edtCodNF = new QLineEdit(searchPanel);
    edtCodNF->setObjectName(QStringLiteral("edtCodNF"));
    // The window watches the field so that eventFilter sees it lose focus.
    edtCodNF->installEventFilter(this);
    quorin::acceptWholeNumberTyping(edtCodNF);
    edtSerieNF = new QLineEdit(searchPanel);
    edtSerieNF->setObjectName(QStringLiteral("edtSerieNF"));
    edtSerieNF->setMaxLength(2); // COD_SERIE
    // textEdited fires only for the user's typing, not for setText, so the upper-casing here does
    // not call itself again. The cursor is put back because setText moves it to the end.
    connect(edtSerieNF, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = edtSerieNF->cursorPosition();
        edtSerieNF->setText(text.toUpper());
        edtSerieNF->setCursorPosition(at);
    });
    SpeedButton1 = new quorin::BitmapButton(QStringLiteral("Pesquisar"), searchPanel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    searchGrid->addWidget(new QLabel(QStringLiteral("Número NF"), searchPanel), 0, 2);
    searchGrid->addWidget(new QLabel(QStringLiteral("Série NF"), searchPanel), 0, 3);
    searchGrid->addWidget(edtCodNF, 1, 2);
    searchGrid->addWidget(edtSerieNF, 1, 3);
    searchGrid->addWidget(SpeedButton1, 1, 4);

    auto *headerPanel = new QGroupBox(this);
    auto *headerGrid = new QGridLayout(headerPanel);
    int at = 0;
    for (const HeaderText &text : kHeaderTexts) {
        auto *value = new quorin::data::DBEdit(headerPanel);
        value->setReadOnly(true);
        value->setFrame(false);
        value->bind(&header(), QString::fromLatin1(text.field));
        m_headerTexts << value;
        headerGrid->addWidget(new QLabel(QString::fromUtf8(text.caption), headerPanel), at / 3, (at % 3) * 2);
        headerGrid->addWidget(value, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    // These stretches give the spare width to value columns 1, 3 and 5, with column 5 getting
    // three times as much.
    headerGrid->setColumnStretch(1, 1);
    headerGrid->setColumnStretch(3, 1);
    headerGrid->setColumnStretch(5, 3); // the customer's names and the seller

    DBGrdItensNf = new quorin::data::DBGrid(this);
    DBGrdItensNf->setObjectName(QStringLiteral("DBGrdItensNf"));
    DBGrdItensNf->setDataSet(&items());
    DBGrdTitulos = new quorin::data::DBGrid(this);
    DBGrdTitulos->setObjectName(QStringLiteral("DBGrdTitulos"));
    DBGrdTitulos->setDataSet(&receivables());

    btnCancelanf = new quorin::BitmapButton(QStringLiteral("&Cancela NF"), this);
    btnCancelanf->setObjectName(QStringLiteral("btnCancelanf"));
    btnSair = new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnCancelanf);
    buttons->addWidget(btnSair);

    auto *main = new QVBoxLayout(this);
    main->addWidget(searchPanel);
    main->addWidget(headerPanel);
    main->addWidget(new QLabel(QStringLiteral("Itens da Nota Fiscal"), this));
    main->addWidget(DBGrdItensNf);
    main->addWidget(new QLabel(QStringLiteral("Título referente a Nota Fiscal"), this));
    main->addWidget(DBGrdTitulos);
    main->addLayout(buttons);
    resize(1260, 640); // the item grid shows all its columns

    connect(SpeedButton1, &QPushButton::clicked, this, quorin::guarded([this] { SpeedButton1Click(); }));
    connect(btnCancelanf, &QPushButton::clicked, this, quorin::guarded([this] { btnCancelanfClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // The three search fields go to SearchKeys with dropInvoice as its callback, and searched() is
    // called after each successful search.
    m_keys = new quorin::SearchKeys({dbedtCodEmp, edtCodNF, edtSerieNF}, [this] { dropInvoice(); }, this);
}

// Closing the window leaves the module's datasets closed and empty.
Tfrm_cancela_nf::~Tfrm_cancela_nf()
{
    // Closing happens only while the data module still exists.
    if (dmQuorin)
        resetDataSets();
}

void Tfrm_cancela_nf::FormShow()
{
    // The button stays off until a search finds the invoice's order.
    btnCancelanf->setEnabled(false);
    m_company->prepare();
}

bool Tfrm_cancela_nf::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus leaving the number field is handled, and every event still passes on to the base
    // filter.
    if (watched == edtCodNF && event->type() == QEvent::FocusOut)
        edtCodNFExit();
    return QuorinWindow::eventFilter(watched, event);
}

void Tfrm_cancela_nf::edtCodNFExit()
{
    // Leaving the number field always sets the series to "01", replacing whatever was typed there
    // before.
    edtSerieNF->setText(QStringLiteral("01"));
}

void Tfrm_cancela_nf::resetDataSets()
{
    header().close();
    items().close();
    order().close();
    receivables().close();
}

void Tfrm_cancela_nf::dropInvoice()
{
    resetDataSets();
    btnCancelanf->setEnabled(false);
}

void Tfrm_cancela_nf::SpeedButton1Click()
{
    // All three keys are required, and a blank one stops the search before any dataset is touched.
    if (dbedtCodEmp->text().trimmed().isEmpty() || edtCodNF->text().trimmed().isEmpty()
        || edtSerieNF->text().trimmed().isEmpty()) {
        quorin::showInformation(QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ..."));
        dbedtCodEmp->setFocus();
        return;
    }
    // The button is turned off before searching, so a search that fails or finds no order leaves
    // it off.
    btnCancelanf->setEnabled(false);
    try {
        search();
        m_keys->searched();
    } catch (const quorin::AbortError &) {
        throw;
    } catch (const std::exception &) {
        // Read before the field is cleared, because the message shows it.
        const QString typed = edtCodNF->text().trimmed();
        edtCodNF->clear();
        edtSerieNF->clear();
        dbedtCodEmp->setFocus();
        quorin::showInformation(QStringLiteral("Código inválido: ") + typed);
    }
}

void Tfrm_cancela_nf::search()
{
    // Both numbers are parsed before resetDataSets, so a bad one throws while the previous
    // invoice's datasets are still open.
    const int company = typedNumber(dbedtCodEmp->text());
    const int invoice = typedNumber(edtCodNF->text());
    const QString series = edtSerieNF->text();
    resetDataSets();
    param("SQLDSConsultaNf", "COD_EMP").setAsInteger(company);
    param("SQLDSConsultaNf", "COD_NF").setAsInteger(invoice);
    param("SQLDSConsultaNf", "COD_SERIE").setAsString(series);
    header().open();
    // The "0000" format shows code 42 as "0042".
    for (const char *code : kFourDigitCodes)
        header().fieldByName(QString::fromLatin1(code))->setDisplayFormat(QStringLiteral("0000"));
    header().fieldByName(QStringLiteral("VLR_TOT_NOTA"))->setDisplayFormat(QStringLiteral("##,#0.00"));
    // The texts are refreshed after the formats are set, so they show formatted values.
    for (quorin::data::DBEdit *text : std::as_const(m_headerTexts)) {
        text->refresh();
        text->home(false); // long names show their beginning
    }
    // With no header row, the other three datasets stay closed and the cancel button stays off.
    if (header().isEmpty()) {
        quorin::showInformation(QStringLiteral("Nota Fiscal não encontrado !"));
        return;
    }

    param("SQLDSConsultaNfItens", "COD_EMP").setAsInteger(company);
    param("SQLDSConsultaNfItens", "COD_NF").setAsInteger(invoice);
    param("SQLDSConsultaNfItens", "COD_SERIE").setAsString(series);
    items().open();

    param("SQLDSConsultaPedido", "COD_EMP").setAsInteger(company);
    // The order is looked up by the header's order number, not by the invoice.
    param("SQLDSConsultaPedido", "COD_PEDIDO").setAsInteger(headerNumber("COD_PEDIDO"));
    order().open();

    param("SQLDSConsultaTitulo", "COD_EMP").setAsInteger(company);
    // Receivables are matched on five header values, so a null among them makes headerNumber throw
    // before the receivables open.
    param("SQLDSConsultaTitulo", "COD_NF").setAsInteger(headerNumber("COD_NOTA_FISCAL"));
    param("SQLDSConsultaTitulo", "COD_CLIE").setAsInteger(headerNumber("COD_CLIENTE"));
    param("SQLDSConsultaTitulo", "COD_PEDIDO").setAsInteger(headerNumber("COD_PEDIDO"));
    param("SQLDSConsultaTitulo", "COD_CARGA").setAsInteger(headerNumber("COD_CARGA"));
    receivables().open();
    // Cancelling needs an order row, because listed() reads COD_PEDIDO from it.
    btnCancelanf->setEnabled(!order().isEmpty());
}

// Reads the header's current record, the first order record and every item and receivable, leaving
// the item and receivable cursors at their end.
quorin::fiscal::ListedInvoice Tfrm_cancela_nf::listed() const
{
    quorin::fiscal::ListedInvoice invoice;
    invoice.company = header().fieldByName(QStringLiteral("COD_EMP"))->asInteger();
    invoice.invoice = header().fieldByName(QStringLiteral("COD_NOTA_FISCAL"))->asInteger();
    invoice.series = header().fieldByName(QStringLiteral("COD_SERIE"))->asString();
    invoice.nfeSituation = header().fieldByName(QStringLiteral("SITUACAO_NFE"))->value();
    // Only the first order row is used.
    order().first();
    invoice.order = order().fieldByName(QStringLiteral("COD_PEDIDO"))->asInteger();
    for (items().first(); !items().eof(); items().next())
        invoice.items.append({items().fieldByName(QStringLiteral("COD_PROD_EMB"))->asString(),
                              items().fieldByName(QStringLiteral("COD_PRODUTO"))->asInteger(),
                              items().fieldByName(QStringLiteral("QTD_VENDA"))->asDecimal()});
    for (receivables().first(); !receivables().eof(); receivables().next())
        invoice.receivables.append({receivables().fieldByName(QStringLiteral("COD_DOC"))->asInteger(),
                                    receivables().fieldByName(QStringLiteral("COD_PARC"))->asInteger(),
                                    receivables().fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger()});
    return invoice;
}

void Tfrm_cancela_nf::btnCancelanfClick()
{
    // The question as the users know it, then the invoice it cancels as the panel shows it.
    const quorin::data::Field *number = header().fieldByName(QStringLiteral("COD_NOTA_FISCAL"));
    // The confirmation shows the number with its "0000" display format, while the series and
    // company show as plain text.
    const bool confirmed = quorin::confirm(
        QStringLiteral("Você tem certeza que deseja Cancelar a  Nota fiscal?\n\nNúmero NF : %1   Série NF: %2   "
                       "Cód. Empresa: %3")
            .arg(number->displayText(), header().fieldByName(QStringLiteral("COD_SERIE"))->asString(),
                 header().fieldByName(QStringLiteral("COD_EMP"))->asString()));
    // Whatever happens next, this invoice cannot be cancelled again from this listing.
    btnCancelanf->setEnabled(false);
    // A refusal closes the header, items and receivables but leaves the order dataset open.
    if (!confirmed) {
        header().close();
        items().close();
        receivables().close();
        quorin::showInformation(QStringLiteral("Operação cancelada"));
        return;
    }
    // An exception here skips the reset and the success message below, leaving the listing on
    // screen.
    quorin::fiscal::InvoiceCancellation(dmQuorin->SQLCntBanco().database()).run(listed());
    resetDataSets();
    quorin::showInformation(QStringLiteral("Nota Fiscal / Título cancelada(o) com sucesso."));
}
