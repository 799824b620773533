#pragma once

#include "commercial/operations/Freight.h"
#include "commercial/operations/FreightWindow.h"
#include "commercial/operations/KeyedRow.h"

#include <optional>

class QDateEdit;
namespace quorin {
class SearchKeys;
}

// "Cadastra frete por NF": computes the freight of one invoice carried by one carrier
// from the carrier's terms and stores it as an open freight. After a save the window
// starts over, empty, for the next freight.
class Tfrm_cad_frete_nf : public quorin::commercial::FreightWindow
{
    Q_OBJECT
public:
    explicit Tfrm_cad_frete_nf(QWidget *parent = nullptr);
    ~Tfrm_cad_frete_nf() override;

    QPushButton *SpdBttnFornecedor;
    QLineEdit *edtVlrKilo, *edtFreteMinimo, *edtPercSeg, *edtDiasPagar;
    QPushButton *SpdBttnNF;
    QLineEdit *edtCodCliente, *edtNomCliente, *edtVlrNF, *edtPesoNF, *edtDtEmissao;
    QDateEdit *dtColeta;
    QPushButton *btnCalcular;
    QLineEdit *edtVlrFrete;
    QLineEdit *edtPlaca, *edtColetador, *edtObs;

protected:
    void FormShow() override;

private:
    void SpdBttnFornecedorClick();
    void SpdBttnNFClick();
    void edtNumNFExit();
    void dtColetaExit();
    void btnCalcularClick();
    void btnSalvarClick();
    void startOver();
    void dropTerms();
    void dropInvoice();
    void dropFreight();
    void requireTermsAndInvoice();

    quorin::commercial::KeyedRow m_terms;
    // The invoice found and the key it was found under.
    std::optional<quorin::commercial::FreightInvoice> m_invoice;
    int m_invoiceCompany = 0, m_invoiceNumber = 0;
    QString m_invoiceSeries;
    // The carrier's terms are the company's and carrier's; the invoice is the company's,
    // number's and series'. The freight calculated from both goes with either.
    quorin::SearchKeys *m_termsKeys;
    quorin::SearchKeys *m_invoiceKeys;
};

extern Tfrm_cad_frete_nf *frm_cad_frete_nf;
