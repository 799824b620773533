#pragma once

#include "commercial/operations/LoadTransfer.h"
#include "platform/ui/QuorinWindow.h"

class QLineEdit;
class QPushButton;
namespace quorin {
class SearchKeys;
}

// "Transferir pedido de carga": moves an invoiced order to another existing load and
// its deliverer. An order or load number typed over after its search drops what that
// search showed, and the steps after it, until it is searched again.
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
    void dropOrder();
    void dropLoad();

    quorin::commercial::LoadTransfer m_transfer;
    quorin::SearchKeys *m_orderKeys;
    quorin::SearchKeys *m_loadKeys;
};

extern Tfrm_trans_carga *frm_trans_carga;
