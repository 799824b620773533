/*
 * Marks an open freight of CONTROLE_FRETE as paid. The user picks company and carrier and types
 * the invoice number and series. SpdBttnPesquisaClick looks up the row, which is found only while
 * its DATA_PAGAMENTO is still null, shows its data and enables the save. btnSalvarClick then
 * writes the bill number, payment date, paid value and note into that same row and closes the
 * window. m_keys ties the search to its four key fields, with dropFreight as the callback that
 * forgets the row and turns the save off again.
 */
#include "commercial/operations/unt_bx_frete_pg.h"

#include "commercial/operations/Freight.h"
#include "commercial/operations/OperationsUi.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateField.h"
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

Tfrm_bx_frete_pg *frm_bx_frete_pg = nullptr;

namespace {

// The key is company, invoice number, carrier and series, in that order, the order the search
// passes them. The filter keeps freights that already have a payment date out of the search, so a
// paid freight reads as not found.
KeyedTable openFreight()
{
    KeyedTable table{QStringLiteral("CONTROLE_FRETE"),
                     {QStringLiteral("COD_EMP"), QStringLiteral("NUM_NOTA"), QStringLiteral("COD_FORNECEDOR"),
                      QStringLiteral("COD_SERIE")},
                     {QStringLiteral("COD_EMP"), QStringLiteral("NUM_NOTA"), QStringLiteral("COD_FORNECEDOR"),
                      QStringLiteral("COD_SERIE"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_COLETA"),
                      QStringLiteral("VLR_NOTA"), QStringLiteral("PESO_NOTA"), QStringLiteral("VLR_FRETE"),
                      QStringLiteral("NOME_COLETADOR"), QStringLiteral("PLACA_VEICULO"),
                      QStringLiteral("OBSERVACAO"), QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("NUMERO_CN"),
                      QStringLiteral("VLR_PAGO"), QStringLiteral("OBSERVACAO_BX")},
                     QStringLiteral("DATA_PAGAMENTO IS NULL")};
    // insertsWhenMissing is off: a baixa writes onto a freight the search found and is not meant
    // to create one.
    table.insertsWhenMissing = false;
    return table;
}

// Shows a decimal column in the display format. A null or unparseable value shows as an empty
// field rather than as zero.
QString amountOf(const KeyedRow &row, const QString &column)
{
    const auto value = Decimal::parse(row.decimalText(column));
    return value ? showAmount(*value) : QString();
}

} // namespace

Tfrm_bx_frete_pg::Tfrm_bx_frete_pg(QWidget *parent)
    : FreightWindow(QStringLiteral("frm_bx_frete_pg"), QStringLiteral("Baixa frete pago"), parent),
      m_freight(dmQuorin->SQLCntBanco().database(), openFreight())
{
    addInvoiceKeys();
    SpdBttnPesquisa = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this),
                            QStringLiteral("SpdBttnPesquisa"));

    auto *freight = new QGroupBox(QStringLiteral("  Dados do frete  "), this);
    auto *fg = new QGridLayout(freight);
    int row = 0;
    // Places a label and field pair on the current row. Column 0 fills the left pair and column 2
    // the right pair, and only the right pair moves on to the next row. For example, edtDtEmissao
    // lands at row 0, columns 0–1, and edtDtColeta at row 0, columns 2–3; row then becomes 1.
    // After the eight shown fields, row is 4.
    const auto shown = [&](const char *name, const char *label, int column) {
        QLineEdit *edit = shownEdit(QString::fromLatin1(name), freight);
        fg->addWidget(new QLabel(QString::fromUtf8(label), freight), row, column);
        fg->addWidget(edit, row, column + 1);
        if (column)
            ++row;
        return edit;
    };
    edtDtEmissao = shown("edtDtEmissao", "Data Emissão :", 0);
    edtDtColeta = shown("edtDtColeta", "Data Coleta :", 2);
    edtVlrNF = shown("edtVlrNF", "Vlr. NF :", 0);
    edtVlrFrete = shown("edtVlrFrete", "Vlr. Frete :", 2);
    edtPesoNF = shown("edtPesoNF", "Peso NF :", 0);
    edtPlaca = shown("edtPlaca", "Placa Veiculo :", 2);
    edtColetador = shown("edtColetador", "Nome Coletador :", 0);
    edtObs = shown("edtObs", "Observação :", 2);
    edtNumeroCN = named(new QLineEdit(freight), QStringLiteral("edtNumeroCN"));
    dtPagamento = quorin::blankDatePicker(QStringLiteral("dtPagamento"), freight);
    edtVlrPago = named(new QLineEdit(freight), QStringLiteral("edtVlrPago"));
    // The bill number takes whole numbers only, since it is saved through toInteger.
    quorin::acceptWholeNumberTyping(edtNumeroCN);
    quorin::acceptDecimalTyping(edtVlrPago, 15, 2); // VLR_PAGO
    edtObsBaixa = named(new QLineEdit(freight), QStringLiteral("edtObsBaixa"));
    edtObsBaixa->setMaxLength(80);
    // The validator upper-cases typed text, and the save upper-cases the note once more.
    edtObsBaixa->setValidator(quorin::upperCaseValidator(edtObsBaixa));
    fg->addWidget(new QLabel(QStringLiteral("Numero CN :"), freight), row, 0);
    fg->addWidget(edtNumeroCN, row, 1);
    fg->addWidget(new QLabel(QStringLiteral("Data Pagto. :"), freight), row, 2);
    fg->addWidget(dtPagamento, row++, 3);
    fg->addWidget(new QLabel(QStringLiteral("Vlr. Pago :"), freight), row, 0);
    fg->addWidget(edtVlrPago, row++, 1);
    fg->addWidget(new QLabel(QStringLiteral("Observação da baixa:"), freight), row, 0);
    // The note spans the three columns right of its label, so it lines up under both pairs above.
    fg->addWidget(edtObsBaixa, row, 1, 1, 3);

    layOut(nullptr, nullptr, SpdBttnPesquisa, {freight});

    connect(SpdBttnPesquisa, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnPesquisaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    // This window defaults the series to "UN" once the invoice number is typed; the user can still
    // change it before searching.
    connect(edtNumNF, &QLineEdit::editingFinished, this, [this] { edtSerie->setText(QStringLiteral("UN")); });
    // The four search fields are company, carrier, invoice number and series. dropFreight is the
    // callback that clears a found freight.
    m_keys = new quorin::SearchKeys({dbedtcodemp, dbedtcodforn, edtNumNF, edtSerie}, [this] { dropFreight(); }, this);
}

Tfrm_bx_frete_pg::~Tfrm_bx_frete_pg() = default;

void Tfrm_bx_frete_pg::FormShow()
{
    // Nothing is found yet, so the save stays off until a search succeeds.
    btnSalvar->setEnabled(false);
    prepareCompanyAndCarrier();
}

void Tfrm_bx_frete_pg::SpdBttnPesquisaClick()
{
    const int number = requiredInvoice(edtNumNF, edtSerie);
    const int company = quorin::data::convert::toInt(dbedtcodemp->text());
    const int carrier = quorin::data::convert::toInt(dbedtcodforn->text());
    // The keys are dropped before searching, so a failed search shows no earlier freight.
    m_keys->drop();
    // The key goes in openFreight's order: company, number, carrier, series.
    if (!m_freight.search({company, number, carrier, edtSerie->text().trimmed()})) {
        // Either no such row exists, or it already has a payment date and the table's filter hides
        // it.
        inform(QStringLiteral("Nota não cadastrada ou já baixada"));
        return;
    }
    edtDtEmissao->setText(quorin::br::date(m_freight.value(QStringLiteral("DATA_EMISSAO")).toDate()));
    edtDtColeta->setText(quorin::br::date(m_freight.value(QStringLiteral("DATA_COLETA")).toDate()));
    edtVlrNF->setText(amountOf(m_freight, QStringLiteral("VLR_NOTA")));
    edtVlrFrete->setText(amountOf(m_freight, QStringLiteral("VLR_FRETE")));
    edtPesoNF->setText(amountOf(m_freight, QStringLiteral("PESO_NOTA")));
    edtPlaca->setText(m_freight.value(QStringLiteral("PLACA_VEICULO")).toString());
    edtColetador->setText(m_freight.value(QStringLiteral("NOME_COLETADOR")).toString());
    edtObs->setText(m_freight.value(QStringLiteral("OBSERVACAO")).toString());
    // Marks the current key fields as the ones this row was found under.
    m_keys->searched();
    btnSalvar->setEnabled(true);
}

void Tfrm_bx_frete_pg::btnSalvarClick()
{
    // Nothing happens without a found freight; the button is disabled in that case anyway.
    if (!m_freight.exists())
        return;
    const QVariant paid = dtPagamento->dateOrNull();
    // The bill number and payment date are both required; the paid value and the note may stay
    // empty.
    if (edtNumeroCN->text().trimmed().isEmpty() || !paid.isValid()) {
        edtNumeroCN->setFocus();
        mensagem_aborta(QStringLiteral("Para efetuar a baixa é necessario preencher todos os campos"));
    }
    // An empty or unparseable paid value is stored as null, not zero.
    const auto amount = typedAmount(edtVlrPago->text());
    m_freight.save({{QStringLiteral("NUMERO_CN"), quorin::data::convert::toInteger(edtNumeroCN->text())},
                    {QStringLiteral("DATA_PAGAMENTO"), paid},
                    {QStringLiteral("VLR_PAGO"), amount ? QVariant::fromValue(*amount) : QVariant()},
                    {QStringLiteral("OBSERVACAO_BX"), edtObsBaixa->text().toUpper()}});
    inform(QStringLiteral("Frete baixado com sucesso."));
    close();
}

void Tfrm_bx_frete_pg::dropFreight()
{
    // Forgets the row and clears only the freight's shown data. The bill number, payment date,
    // paid value and note typed for the baixa stay as they are.
    m_freight.forget();
    btnSalvar->setEnabled(false);
    for (QLineEdit *edit :
         {edtDtEmissao, edtDtColeta, edtVlrNF, edtVlrFrete, edtPesoNF, edtPlaca, edtColetador, edtObs})
        edit->clear();
}
