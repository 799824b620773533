/*
 * Declares the window that records payment of an open freight, with its search button, the found
 * freight's shown data and the payment entry fields.
 */
#pragma once

#include "commercial/operations/FreightWindow.h"
#include "commercial/operations/KeyedRow.h"

namespace quorin {
class DateField;
class SearchKeys;
} // namespace quorin

// "Baixa frete pago": marks an open freight as paid with the carrier's bill.
class Tfrm_bx_frete_pg : public quorin::commercial::FreightWindow
{
    Q_OBJECT
public:
    explicit Tfrm_bx_frete_pg(QWidget *parent = nullptr);
    ~Tfrm_bx_frete_pg() override;

    QPushButton *SpdBttnPesquisa;
    QLineEdit *edtDtEmissao, *edtDtColeta, *edtVlrNF, *edtVlrFrete, *edtPesoNF, *edtPlaca, *edtColetador, *edtObs;
    QLineEdit *edtNumeroCN;
    quorin::DateField *dtPagamento;
    QLineEdit *edtVlrPago;
    QLineEdit *edtObsBaixa;

protected:
    void FormShow() override;

private:
    void SpdBttnPesquisaClick();
    void btnSalvarClick();
    void dropFreight();

    // The open CONTROLE_FRETE row found by the last search, kept until the search fields change.
    quorin::commercial::KeyedRow m_freight;
    quorin::SearchKeys *m_keys;
};

extern Tfrm_bx_frete_pg *frm_bx_frete_pg;
