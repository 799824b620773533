/*
 * Enters a new freight for one invoice and one carrier. Searching the carrier reads its terms from
 * COMP_FORNECEDOR, and searching the invoice reads its customer, value, weight and issue date
 * through FreightBook. btnCalcularClick needs both and derives the freight with computeFreight,
 * which unlocks the plate, collector and note fields and the save. btnSalvarClick checks the
 * collection date, builds a FreightEntry from both keys and the typed fields, enters it, and then
 * starts the window over. Two SearchKeys watch the terms' and the invoice's fields; a change drops
 * the result it guards and, through dropFreight, the calculated freight with it.
 */
#include "commercial/operations/unt_cad_frete_nf.h"

#include "commercial/operations/OperationsUi.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "shell/unt_auxiliar.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace quorin::commercial;
using namespace quorin::commercial::ui;
using quorin::data::Decimal;

Tfrm_cad_frete_nf *frm_cad_frete_nf = nullptr;

namespace {

// Terms are keyed by company, then carrier; btnSalvarClick reads the key back in that order.
KeyedTable carrierTerms()
{
    return {QStringLiteral("COMP_FORNECEDOR"),
            {QStringLiteral("COD_EMP"), QStringLiteral("COD_FORNECEDOR")},
            {QStringLiteral("VLR_KILO"), QStringLiteral("VLR_FRETE_MINIMO"), QStringLiteral("PER_SEGURO"),
             QStringLiteral("QTD_DIAS_PAGAR")}};
}

// A missing or unparseable term counts as zero in the calculation; for example, a carrier with no
// insurance percentage is calculated at 0.
Decimal termOrZero(const KeyedRow &terms, const char *column)
{
    return Decimal::parse(terms.decimalText(QString::fromLatin1(column))).value_or(Decimal());
}

// For display, a missing term shows as an empty field, not as zero.
QString amountText(const KeyedRow &terms, const char *column)
{
    const auto value = Decimal::parse(terms.decimalText(QString::fromLatin1(column)));
    return value ? showAmount(*value) : QString();
}

void addRow(QGridLayout *grid, int row, int column, const QString &label, QWidget *field)
{
    auto *caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field); // names the field in its messages
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1);
}

} // namespace

Tfrm_cad_frete_nf::Tfrm_cad_frete_nf(QWidget *parent)
    : FreightWindow(QStringLiteral("frm_cad_frete_nf"), QStringLiteral("Cadastra frete por NF"), parent),
      m_terms(dmQuorin->SQLCntBanco().database(), carrierTerms())
{
    SpdBttnFornecedor = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this),
                              QStringLiteral("SpdBttnFornecedor"));

    auto *terms = new QGroupBox(QStringLiteral("  Dados frete transportadora  "), this);
    edtVlrKilo = shownEdit(QStringLiteral("edtVlrKilo"), terms);
    edtFreteMinimo = shownEdit(QStringLiteral("edtFreteMinimo"), terms);
    edtPercSeg = shownEdit(QStringLiteral("edtPercSeg"), terms);
    edtDiasPagar = shownEdit(QStringLiteral("edtDiasPagar"), terms);
    auto *termsGrid = new QGridLayout(terms);
    addRow(termsGrid, 0, 0, QStringLiteral("Vlr. P/ Kilo :"), edtVlrKilo);
    addRow(termsGrid, 0, 2, QStringLiteral("Vlr. Frete Minimo :"), edtFreteMinimo);
    addRow(termsGrid, 1, 0, QStringLiteral("Perc. Seg :"), edtPercSeg);
    addRow(termsGrid, 1, 2, QStringLiteral("Dias a pagar :"), edtDiasPagar);

    addInvoiceKeys();
    SpdBttnNF = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this), QStringLiteral("SpdBttnNF"));

    auto *invoice = new QGroupBox(QStringLiteral("  Dados Nota Fiscal  "), this);
    edtCodCliente = shownEdit(QStringLiteral("edtCodCliente"), invoice);
    edtNomCliente = shownEdit(QStringLiteral("edtNomCliente"), invoice);
    edtVlrNF = shownEdit(QStringLiteral("edtVlrNF"), invoice);
    edtPesoNF = shownEdit(QStringLiteral("edtPesoNF"), invoice);
    edtDtEmissao = shownEdit(QStringLiteral("edtDtEmissao"), invoice);
    auto *invoiceGrid = new QGridLayout(invoice);
    addRow(invoiceGrid, 0, 0, QStringLiteral("Cliente :"), edtCodCliente);
    invoiceGrid->addWidget(edtNomCliente, 0, 2, 1, 2);
    addRow(invoiceGrid, 1, 0, QStringLiteral("Vlr. NF :"), edtVlrNF);
    addRow(invoiceGrid, 1, 2, QStringLiteral("Peso NF :"), edtPesoNF);
    addRow(invoiceGrid, 2, 0, QStringLiteral("Dt Emissão :"), edtDtEmissao);

    auto *freight = new QGroupBox(QStringLiteral("  Frete  "), this);
    dtColeta = quorin::datePicker(QStringLiteral("dtColeta"), freight);
    btnCalcular = named(new quorin::BitmapButton(QStringLiteral("Calcular Frete"), freight),
                        QStringLiteral("btnCalcular"));
    edtVlrFrete = named(new QLineEdit(freight), QStringLiteral("edtVlrFrete"));
    quorin::acceptDecimalTyping(edtVlrFrete, 15, 2); // VLR_FRETE
    edtPlaca = named(new QLineEdit(freight), QStringLiteral("edtPlaca"));
    edtPlaca->setMaxLength(8);
    edtColetador = named(new QLineEdit(freight), QStringLiteral("edtColetador"));
    edtColetador->setMaxLength(50);
    edtObs = named(new QLineEdit(freight), QStringLiteral("edtObs"));
    edtObs->setMaxLength(80);
    // Plate, collector and note are upper-cased as they are typed.
    for (QLineEdit *edit : {edtPlaca, edtColetador, edtObs})
        edit->setValidator(quorin::upperCaseValidator(edit));
    auto *freightGrid = new QGridLayout(freight);
    addRow(freightGrid, 0, 0, QStringLiteral("Dt Coleta :"), dtColeta);
    freightGrid->addWidget(btnCalcular, 0, 2);
    addRow(freightGrid, 0, 3, QStringLiteral("Valor :"), edtVlrFrete);
    addRow(freightGrid, 1, 0, QStringLiteral("Placa Veic. :"), edtPlaca);
    freightGrid->addWidget(new QLabel(QStringLiteral("Nome Coletador :"), freight), 1, 2);
    freightGrid->addWidget(edtColetador, 1, 3, 1, 2);
    freightGrid->addWidget(new QLabel(QStringLiteral("Observação :"), freight), 2, 0);
    freightGrid->addWidget(edtObs, 2, 1, 1, 4);

    layOut(SpdBttnFornecedor, terms, SpdBttnNF, {invoice, freight});

    connect(SpdBttnFornecedor, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnFornecedorClick(); }));
    connect(SpdBttnNF, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnNFClick(); }));
    connect(btnCalcular, &QPushButton::clicked, this, quorin::guarded([this] { btnCalcularClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    // Whenever editing of the invoice number finishes, the series is set to "01", replacing
    // whatever was there.
    connect(edtNumNF, &QLineEdit::editingFinished, this, quorin::guarded([this] { edtNumNFExit(); }));
    // Leaving the collection date only warns; btnSalvarClick enforces the same rule.
    connect(dtColeta, &QDateEdit::editingFinished, this, quorin::guarded([this] { dtColetaExit(); }));
    // The company is in both sets of keys, so changing it drops the terms and the invoice alike.
    m_termsKeys = new quorin::SearchKeys({dbedtcodemp, dbedtcodforn}, [this] { dropTerms(); }, this);
    m_invoiceKeys = new quorin::SearchKeys({dbedtcodemp, edtNumNF, edtSerie}, [this] { dropInvoice(); }, this);
    // The freight inputs and the save start disabled until a freight is calculated.
    dropFreight();
}

Tfrm_cad_frete_nf::~Tfrm_cad_frete_nf() = default;

void Tfrm_cad_frete_nf::FormShow()
{
    prepareCompanyAndCarrier();
    // Each showing starts with empty searches and today's collection date.
    startOver();
}

void Tfrm_cad_frete_nf::startOver()
{
    m_company->prepare();
    m_carrier->prepare();
    edtNumNF->clear();
    edtSerie->clear();
    // Dropping both keys clears the terms, the invoice and any calculated freight.
    m_termsKeys->drop();
    m_invoiceKeys->drop();
    dtColeta->setDate(quorin::Clock::today());
}

void Tfrm_cad_frete_nf::SpdBttnFornecedorClick()
{
    m_termsKeys->drop(); // a freight stands on the terms it was calculated with
    const int company = requiredCode(dbedtcodemp, QStringLiteral("Selecione a empresa ..."));
    const int carrier = requiredCode(dbedtcodforn, QStringLiteral("Selecione o fornecedor ..."));
    m_terms.search({company, carrier});
    edtVlrKilo->setText(amountText(m_terms, "VLR_KILO"));
    edtFreteMinimo->setText(amountText(m_terms, "VLR_FRETE_MINIMO"));
    edtPercSeg->setText(amountText(m_terms, "PER_SEGURO"));
    edtDiasPagar->setText(m_terms.value(QStringLiteral("QTD_DIAS_PAGAR")).toString());
    // Records the company and carrier these terms belong to, so a later change to either one drops
    // them.
    m_termsKeys->searched();
}

void Tfrm_cad_frete_nf::edtNumNFExit()
{
    edtSerie->setText(QStringLiteral("01"));
}

void Tfrm_cad_frete_nf::SpdBttnNFClick()
{
    const int number = requiredInvoice(edtNumNF, edtSerie);
    const int company = quorin::data::convert::toInt(dbedtcodemp->text());
    const QString series = edtSerie->text().trimmed();
    // The lookup runs before the earlier invoice is dropped. When nothing is found, the window is
    // left with no invoice, and calculation and save refuse to go on.
    const auto found = FreightBook(dmQuorin->SQLCntBanco().database()).invoice(company, number, series);
    m_invoiceKeys->drop();
    if (!found)
        return;
    m_invoice = found;
    // The key is kept apart from the fields, so the save uses the number and series that were
    // searched rather than the fields' current text.
    m_invoiceCompany = company;
    m_invoiceNumber = number;
    m_invoiceSeries = series;
    edtCodCliente->setText(QString::number(found->customer));
    edtNomCliente->setText(found->customerName);
    // The invoice's value and weight show as "#0.00", without thousands.
    edtVlrNF->setText(quorin::br::decimalText(found->value.toString(), 2));
    edtPesoNF->setText(quorin::br::decimalText(found->weight.toString(), 2));
    edtDtEmissao->setText(quorin::br::date(found->issued));
    m_invoiceKeys->searched();
}

void Tfrm_cad_frete_nf::dtColetaExit()
{
    // The dates are compared only when an invoice is loaded. For an invoice issued on the 10th, a
    // collection on the 9th warns and one on the 10th passes.
    if (m_invoice && dtColeta->date() < m_invoice->issued) {
        dtColeta->setFocus();
        inform(QString::fromUtf8(CollectionBeforeIssue));
    }
}

// Throws AbortError after the message and the focus change, so both callers stop here when the
// terms are not searched or no invoice is found.
void Tfrm_cad_frete_nf::requireTermsAndInvoice()
{
    if (!m_terms.searched()) {
        inform(QStringLiteral("Selecione o fornecedor ..."));
        dbedtcodforn->setFocus();
        throw quorin::AbortError();
    }
    if (!m_invoice) {
        inform(QStringLiteral("Informe o numero da Nota Fiscal ..."));
        edtNumNF->setFocus();
        throw quorin::AbortError();
    }
}

void Tfrm_cad_frete_nf::btnCalcularClick()
{
    requireTermsAndInvoice();
    // Each calculation clears and unlocks the plate, collector and note, so values typed for an
    // earlier freight do not carry over.
    for (QLineEdit *edit : {edtPlaca, edtColetador, edtObs}) {
        edit->clear();
        edit->setEnabled(true);
    }
    // Missing terms count as zero. The value and weight come from the invoice found, not from the
    // shown text.
    const FreightValue freight =
        computeFreight({termOrZero(m_terms, "VLR_KILO"), termOrZero(m_terms, "VLR_FRETE_MINIMO"),
                        termOrZero(m_terms, "PER_SEGURO"), m_invoice->value, m_invoice->weight});
    // The minimum shows in its display format, a computed freight as the plain number.
    if (freight.minimumApplied)
        inform(QStringLiteral("Valor assumido do valor minímo."));
    edtVlrFrete->setText(freight.minimumApplied ? showAmount(freight.freight) : plainAmount(freight.freight));
    // The save stays off until a calculation succeeds; dropFreight turns it off again.
    btnSalvar->setEnabled(true);
}

void Tfrm_cad_frete_nf::btnSalvarClick()
{
    requireTermsAndInvoice();
    // The date is checked again here, because leaving the date field only warns.
    if (dtColeta->date() < m_invoice->issued) {
        dtColeta->setFocus();
        mensagem_aborta(QString::fromUtf8(CollectionBeforeIssue));
    }
    FreightEntry entry;
    // Company and carrier come from the key the terms were found under: index 0 and 1, in
    // carrierTerms' key order.
    entry.company = m_terms.key().at(0).toInt();
    entry.carrier = m_terms.key().at(1).toInt();
    entry.invoice = m_invoiceNumber;
    entry.series = m_invoiceSeries;
    entry.issued = m_invoice->issued;
    entry.collected = dtColeta->date();
    entry.invoiceValue = m_invoice->value;
    entry.weight = m_invoice->weight;
    // The amount is required first; the dereference on the next line relies on it yielding a
    // value.
    quorin::requireAmount(edtVlrFrete);
    entry.freight = *typedAmount(edtVlrFrete->text());
    entry.plate = edtPlaca->text();
    entry.collector = edtColetador->text();
    entry.note = edtObs->text();
    // The terms and the invoice must belong to the same company.
    if (entry.company != m_invoiceCompany) {
        dbedtcodemp->setFocus();
        mensagem_aborta(QStringLiteral("Selecione a empresa ..."));
    }
    FreightBook(dmQuorin->SQLCntBanco().database()).enter(entry);
    inform(QStringLiteral("Frete cadastrado com sucesso."));
    // After a save, the searches, invoice data and collection date reset, and focus returns to the
    // company for the next freight.
    startOver();
    dbedtcodemp->setFocus();
}

void Tfrm_cad_frete_nf::dropTerms()
{
    // Clears the shown terms and forgets the row; the freight calculated from them goes as well.
    for (QLineEdit *edit : {edtVlrKilo, edtFreteMinimo, edtPercSeg, edtDiasPagar})
        edit->clear();
    m_terms.forget();
    dropFreight();
}

void Tfrm_cad_frete_nf::dropInvoice()
{
    // Without an invoice, calculation and save stop in requireTermsAndInvoice.
    m_invoice.reset();
    for (QLineEdit *edit : {edtCodCliente, edtNomCliente, edtVlrNF, edtPesoNF, edtDtEmissao})
        edit->clear();
    dropFreight();
}

// Another carrier or invoice has other terms, value and weight: the freight is
// calculated again before it can be saved.
void Tfrm_cad_frete_nf::dropFreight()
{
    // The freight value is cleared along with the plate, collector and note; those three stay
    // locked until the next calculation.
    for (QLineEdit *edit : {edtVlrFrete, edtPlaca, edtColetador, edtObs})
        edit->clear();
    for (QLineEdit *edit : {edtPlaca, edtColetador, edtObs})
        edit->setEnabled(false);
    btnSalvar->setEnabled(false);
}
