#pragma once

#include "commercial/operations/KeyedRow.h"
#include "platform/ui/QuorinWindow.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin::data {
class CodeLookupPair;
class DBLookupComboBox;
} // namespace quorin::data

// "Baixa frete pago": marks an open freight as paid with the carrier's bill.
class Tfrm_bx_frete_pg : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_bx_frete_pg(QWidget *parent = nullptr);
    ~Tfrm_bx_frete_pg() override;

    QLineEdit *dbedtcodemp;
    quorin::data::DBLookupComboBox *DBLkpCBxEmp;
    QLineEdit *dbedtcodforn;
    quorin::data::DBLookupComboBox *DBLkpCBxForn;
    QLineEdit *edtNumNF;
    QLineEdit *edtSerie;
    QPushButton *SpdBttnPesquisa;
    QLineEdit *edtDtEmissao, *edtDtColeta, *edtVlrNF, *edtVlrFrete, *edtPesoNF, *edtPlaca, *edtColetador, *edtObs;
    QLineEdit *edtNumeroCN;
    QDateEdit *dtPagamento;
    QLineEdit *edtVlrPago;
    QLineEdit *edtObsBaixa;
    QPushButton *btnSalvar;
    QPushButton *btnSair;

protected:
    void FormShow() override;

private:
    void SpdBttnPesquisaClick();
    void btnSalvarClick();
    void keysEdited();

    quorin::data::CodeLookupPair *m_company;
    quorin::data::CodeLookupPair *m_carrier;
    quorin::commercial::KeyedRow m_freight;
};

extern Tfrm_bx_frete_pg *frm_bx_frete_pg;
