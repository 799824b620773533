#pragma once

#include "commercial/operations/LoadTransfer.h"
#include "platform/ui/QuorinWindow.h"

class QLineEdit;
class QPushButton;

// "Transferir pedido de carga": moves an invoiced order to another existing load and
// its deliverer.
class Tfrm_trans_carga : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_trans_carga(QWidget *parent = nullptr);

    QLineEdit *edtNumPedido;
    QPushButton *SpdBttnPedido;
    QLineEdit *edtCargaAtual, *edtCodEntregador, *edtNomEntregador, *edtData, *edtValor;
    QLineEdit *edtCarga;
    QPushButton *SpdBttnCarga;
    QLineEdit *edtCodEntregadorNovo, *edtNomEntregadorNovo;
    QPushButton *btnTransferir;
    QPushButton *btnSair;

private:
    void SpdBttnPedidoClick();
    void SpdBttnCargaClick();
    void btnTransferirClick();
    void followState();

    quorin::commercial::LoadTransfer m_transfer;
};

extern Tfrm_trans_carga *frm_trans_carga;
