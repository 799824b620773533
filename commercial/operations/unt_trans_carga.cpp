/*
 * Moves one order to another load through two searches whose results LoadTransfer keeps. Searching
 * the order fills its current load, deliverer, date and value. Searching the load then fills the
 * new deliverer. After each step, followState enables the load search and the transfer from
 * LoadTransfer's own state. Two SearchKeys watch the order and load numbers. Typing over the order
 * calls dropOrder, which clears the order's fields and also drops the load; typing over the load
 * calls dropLoad.
 */
#include "commercial/operations/unt_trans_carga.h"

#include "commercial/operations/Freight.h"
#include "commercial/operations/OperationsUi.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace quorin::commercial;
using namespace quorin::commercial::ui;

Tfrm_trans_carga *frm_trans_carga = nullptr;

namespace {

const QString SearchHint = QStringLiteral("Click aqui para executar a pesquisa.");
const int DelivererNameLength = 40; // ENTREGADOR.NOM_ENTREGADOR

// A typed number that is no whole number ends the search quietly, the focus back on it.
void requireNumber(QLineEdit *field)
{
    bool ok = false;
    field->text().trimmed().toInt(&ok);
    if (!ok) {
        field->setFocus();
        throw quorin::AbortError();
    }
}

} // namespace

Tfrm_trans_carga::Tfrm_trans_carga(QWidget *parent)
    : QuorinWindow(parent), m_transfer(dmQuorin->SQLCntBanco().database())
{
    setObjectName(QStringLiteral("frm_trans_carga"));
    setWindowTitle(QStringLiteral("Transferir pedido de carga"));

    edtNumPedido = named(new QLineEdit(this), QStringLiteral("edtNumPedido"));
    quorin::acceptWholeNumberTyping(edtNumPedido);
    SpdBttnPedido = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this), QStringLiteral("SpdBttnPedido"));
    SpdBttnPedido->setToolTip(SearchHint);
    auto *order = new QGroupBox(QStringLiteral("  Pedido  "), this);
    edtCargaAtual = shownEdit(QStringLiteral("edtCargaAtual"), order);
    edtCodEntregador = shownEdit(QStringLiteral("edtCodEntregador"), order);
    edtNomEntregador = shownEdit(QStringLiteral("edtNomEntregador"), order, DelivererNameLength);
    edtData = shownEdit(QStringLiteral("edtData"), order);
    edtValor = shownEdit(QStringLiteral("edtValor"), order);
    auto *og = new QGridLayout(order);
    og->addWidget(new QLabel(QStringLiteral("Núm. Pedido"), order), 0, 0);
    og->addWidget(edtNumPedido, 0, 1);
    og->addWidget(SpdBttnPedido, 0, 2);
    og->addWidget(new QLabel(QStringLiteral("Núm. Carga :"), order), 1, 0);
    og->addWidget(edtCargaAtual, 1, 1);
    og->addWidget(new QLabel(QStringLiteral("Entregador :"), order), 2, 0);
    og->addWidget(edtCodEntregador, 2, 1);
    og->addWidget(edtNomEntregador, 2, 2, 1, 2);
    og->addWidget(new QLabel(QStringLiteral("Data :"), order), 3, 0);
    og->addWidget(edtData, 3, 1);
    og->addWidget(new QLabel(QStringLiteral("Valor :"), order), 3, 2);
    og->addWidget(edtValor, 3, 3);

    auto *load = new QGroupBox(QStringLiteral("  Nova Carga  "), this);
    edtCarga = named(new QLineEdit(load), QStringLiteral("edtCarga"));
    quorin::acceptWholeNumberTyping(edtCarga);
    SpdBttnCarga = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), load), QStringLiteral("SpdBttnCarga"));
    SpdBttnCarga->setToolTip(SearchHint);
    edtCodEntregadorNovo = shownEdit(QStringLiteral("edtCodEntregadorNovo"), load);
    edtNomEntregadorNovo = shownEdit(QStringLiteral("edtNomEntregadorNovo"), load, DelivererNameLength);
    auto *lg = new QGridLayout(load);
    lg->addWidget(new QLabel(QStringLiteral("Nova Carga"), load), 0, 0);
    lg->addWidget(edtCarga, 0, 1);
    lg->addWidget(SpdBttnCarga, 0, 2, Qt::AlignLeft);
    lg->addWidget(new QLabel(QStringLiteral("Entregador :"), load), 1, 0);
    lg->addWidget(edtCodEntregadorNovo, 1, 1);
    lg->addWidget(edtNomEntregadorNovo, 1, 2, 1, 2);

    btnTransferir = named(new quorin::BitmapButton(QStringLiteral("&Transferir pedido"), this),
                          QStringLiteral("btnTransferir"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnTransferir);
    buttons->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addWidget(order);
    main->addWidget(load);
    main->addLayout(buttons);

    connect(SpdBttnPedido, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnPedidoClick(); }));
    connect(SpdBttnCarga, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnCargaClick(); }));
    connect(btnTransferir, &QPushButton::clicked, this, quorin::guarded([this] { btnTransferirClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    m_orderKeys = new quorin::SearchKeys({edtNumPedido}, [this] { dropOrder(); }, this);
    m_loadKeys = new quorin::SearchKeys({edtCarga}, [this] { dropLoad(); }, this);
    // Runs before any search, so the load search and the transfer button start from LoadTransfer's
    // initial state.
    followState();
}

void Tfrm_trans_carga::SpdBttnPedidoClick()
{
    // Drops the previous order, its fields and the load searched for it before the number is
    // checked. A rejected number therefore leaves none of the earlier order shown.
    m_orderKeys->drop();
    requireNumber(edtNumPedido);
    // followState runs whether or not an order was found, so the load search follows what
    // LoadTransfer now holds.
    const auto order = m_transfer.findOrder(edtNumPedido->text());
    followState();
    m_orderKeys->searched();
    if (!order) {
        inform(QStringLiteral("Pedido não encontrado!"));
        return;
    }
    // The current load and deliverer are numbers from the found order, shown as text; the date and
    // the gross value go through the Brazilian formatters.
    edtCargaAtual->setText(QString::number(order->load));
    edtCodEntregador->setText(QString::number(order->deliverer));
    edtNomEntregador->setText(order->delivererName);
    edtData->setText(quorin::br::date(order->registered));
    edtValor->setText(showAmount(order->grossValue));
}

void Tfrm_trans_carga::SpdBttnCargaClick()
{
    // Dropping first clears the new deliverer before the new number is checked.
    m_loadKeys->drop();
    requireNumber(edtCarga);
    const auto load = m_transfer.findLoad(edtCarga->text());
    followState();
    m_loadKeys->searched();
    if (!load) {
        inform(QStringLiteral("Carga não encontrada!"));
        return;
    }
    edtCodEntregadorNovo->setText(QString::number(load->deliverer));
    edtNomEntregadorNovo->setText(load->delivererName);
}

void Tfrm_trans_carga::btnTransferirClick()
{
    // transfer() acts on the order and load that LoadTransfer kept from the searches, not on the
    // text now in the fields. The button's state comes from canTransfer() at the last followState.
    m_transfer.transfer();
    inform(QStringLiteral("Pedido transferido de carga com sucesso. Emitir novo Romaneio."));
    // The window closes after a transfer, so moving another order means opening it again.
    close();
}

// The load was searched for the order found: a new order searches it again.
void Tfrm_trans_carga::dropOrder()
{
    // LoadTransfer forgets the order before the fields are cleared. Dropping the load at the end
    // also resets the load's fields, since that load was chosen for this order.
    m_transfer.orderEdited();
    for (QLineEdit *edit : {edtCargaAtual, edtCodEntregador, edtNomEntregador, edtData, edtValor})
        edit->clear();
    m_loadKeys->drop();
}

void Tfrm_trans_carga::dropLoad()
{
    // followState is called here, after LoadTransfer forgets the load, so the transfer button
    // follows at once.
    m_transfer.loadEdited();
    edtCodEntregadorNovo->clear();
    edtNomEntregadorNovo->clear();
    followState();
}

void Tfrm_trans_carga::followState()
{
    SpdBttnCarga->setEnabled(m_transfer.canSearchLoad());
    btnTransferir->setEnabled(m_transfer.canTransfer());
}
