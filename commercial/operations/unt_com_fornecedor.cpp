/*
 * Describes a carrier's terms for a company as a ComplementForm on COMP_FORNECEDOR, keyed by
 * COD_FORNECEDOR, and hands it to ComplementWindow. The form has three amount fields and a day
 * count in one group.
 */
#include "commercial/operations/unt_com_fornecedor.h"

using quorin::commercial::ComplementForm;
using quorin::commercial::ComplementInput;

Tfrm_com_fornecedor *frm_com_fornecedor = nullptr;

namespace {

const ComplementForm &carrierTermsForm()
{
    // Built once on first use and returned by reference, so it lasts as long as any window made
    // from it.
    static const ComplementForm form{
        "frm_com_fornecedor", "Cadastra complemento fornecedor", "COMP_FORNECEDOR", "COD_FORNECEDOR",
        "sdsFornecedor", "dbedtcodforn", "DBLkpCBxForn", "Fornecedor :", "Selecione o fornecedor ...",
        {{"   Informações Frete :   ", 2}},
        {{"VLR_KILO", "Vlr. Por Kilo :", ComplementInput::Amount, 0},
         {"VLR_FRETE_MINIMO", "Vlr. Frete Minimo :", ComplementInput::Amount, 0},
         {"PER_SEGURO", "Perc. Seguro :", ComplementInput::Amount, 0},
         {"QTD_DIAS_PAGAR", "Dias a Pagar :", ComplementInput::Number, 0}}};
    return form;
}

} // namespace

Tfrm_com_fornecedor::Tfrm_com_fornecedor(QWidget *parent)
    : ComplementWindow(carrierTermsForm(), parent)
{
}
