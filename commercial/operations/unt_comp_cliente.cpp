/*
 * Describes the customer complement on COMP_CLIENTE, keyed by COD_CLIENTE, as a ComplementForm for
 * ComplementWindow. It also adds a button that prints the customer's registration sheet. The form
 * lists four groups of fields; the button sits second in the button column and runs
 * rptFichaCliente for the code currently in the customer field.
 */
#include "commercial/operations/unt_comp_cliente.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "commercial/operations/OperationsUi.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"

#include <QLineEdit>
#include <QVBoxLayout>

using quorin::commercial::ComplementForm;
using quorin::commercial::ComplementInput;

Tfrm_comp_cliente *frm_comp_cliente = nullptr;

namespace {

const ComplementForm &customerComplementForm()
{
    // The form is static, so it is built once and outlives every window made from it. The last
    // number of each field is the index of its group in the list: 0 personal, 1 commercial, 2
    // banking, 3 additional. For example, BANCO_1 falls under banking.
    static const ComplementForm form{
        "frm_comp_cliente", "Cadastra complemento cliente", "COMP_CLIENTE", "COD_CLIENTE", "sdsCliente",
        "dbedtcodcliente", "DBLkpCBxCliente", "Cliente :", "Selecione o cliente ...",
        {{"   Informações pessoais :   ", 2},
         {"   Informações comerciais :   ", 4},
         {"   Informações bancarias :   ", 3},
         {"   Informações adicionais :   ", 1}},
        {{"INF_PESSOAIS_1", "1ª :", ComplementInput::Text, 0},
         {"FONE_PESSOAIS_1", "Fone :", ComplementInput::Phone, 0},
         {"INF_PESSOAIS_2", "2ª :", ComplementInput::Text, 0},
         {"FONE_PESSOAIS_2", "Fone :", ComplementInput::Phone, 0},
         {"INF_PESSOAIS_3", "3ª :", ComplementInput::Text, 0},
         {"FONE_PESSOAIS_3", "Fone :", ComplementInput::Phone, 0},
         {"INF_PESSOAIS_4", "4ª :", ComplementInput::Text, 0},
         {"FONE_PESSOAIS_4", "Fone :", ComplementInput::Phone, 0},
         {"INF_COMERCIAIS_1", "1ª :", ComplementInput::Text, 1},
         {"FONE_COMERCIAIS_1", "Fone :", ComplementInput::Phone, 1},
         {"MED_COMPRA_1", "Med. Comp.:", ComplementInput::Amount, 1},
         {"MAIOR_COMPRA_1", "Ult. Comp.:", ComplementInput::Amount, 1},
         {"INF_COMERCIAIS_2", "2ª :", ComplementInput::Text, 1},
         {"FONE_COMERCIAIS_2", "Fone :", ComplementInput::Phone, 1},
         {"MED_COMPRA_2", "Med. Comp.:", ComplementInput::Amount, 1},
         {"MAIOR_COMPRA_2", "Ult. Comp.:", ComplementInput::Amount, 1},
         {"INF_COMERCIAIS_3", "3ª :", ComplementInput::Text, 1},
         {"FONE_COMERCIAIS_3", "Fone :", ComplementInput::Phone, 1},
         {"MED_COMPRA_3", "Med. Comp.:", ComplementInput::Amount, 1},
         {"MAIOR_COMPRA_3", "Ult. Comp.:", ComplementInput::Amount, 1},
         {"INF_COMERCIAIS_4", "4ª :", ComplementInput::Text, 1},
         {"FONE_COMERCIAIS_4", "Fone :", ComplementInput::Phone, 1},
         {"MED_COMPRA_4", "Med. Comp.:", ComplementInput::Amount, 1},
         {"MAIOR_COMPRA_4", "Ult. Comp.:", ComplementInput::Amount, 1},
         {"BANCO", "Banco :", ComplementInput::Text, 2},
         {"AGENCIA", "Agência :", ComplementInput::Text, 2},
         {"CONTA", "Conta :", ComplementInput::Text, 2},
         {"DATA_ABERTURA_CONTA", "Data abertura :", ComplementInput::Date, 2},
         {"NUMERO_ULT_CH", "Núm. Últ. Cheque :", ComplementInput::Text, 2},
         {"FONE_AGENCIA", "Fone Agência :", ComplementInput::Phone, 2},
         {"BANCO_1", "Banco :", ComplementInput::Text, 2},
         {"AGENCIA_1", "Agência :", ComplementInput::Text, 2},
         {"CONTA_1", "Conta :", ComplementInput::Text, 2},
         {"DATA_ABERTURA_1", "Data abertura :", ComplementInput::Date, 2},
         {"NUMERO_ULT_CH_1", "Núm. Últ. Cheque :", ComplementInput::Text, 2},
         {"FONE_AGENCIA_1", "Fone Agência :", ComplementInput::Phone, 2},
         {"OUTRAS_OBSERVACOES", "Observações :", ComplementInput::Text, 3}}};
    return form;
}

} // namespace

Tfrm_comp_cliente::Tfrm_comp_cliente(QWidget *parent)
    : ComplementWindow(customerComplementForm(), parent), m_held(QStringLiteral("frm_comp_cliente"), this)
{
    btnImprimir = quorin::commercial::ui::named(
        new quorin::BitmapButton(QStringLiteral("&Imprimir Ficha Cadastral"), this), QStringLiteral("btnImprimir"));
    // Index 1 places the print button right after the column's first button.
    buttonColumn()->insertWidget(1, btnImprimir);
    connect(btnImprimir, &QPushButton::clicked, this, quorin::guarded([this] { btnImprimirClick(); }));
}

void Tfrm_comp_cliente::btnImprimirClick()
{
    // The report goes through the shared current ReportTarget.
    auto &report = quorin::commercial::ReportTarget::current();
    // The customer code is passed as the field's text, trimmed.
    report.SetReportParam(QStringLiteral("COD_CLIENTE"), codeField->text().trimmed());
    report.RunReport(QStringLiteral("rptFichaCliente"));
}
