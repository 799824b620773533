/*
 * Builds the sterilisation shipment window and drives one shipment through it. Nova reloads the
 * open production orders in cdsOPAberto and the steriliser and carrier lists, draws a shipment
 * number and enables saving. Gravar Remessa checks the boxes, unit value and both choices,
 * collects every listed RHP and lot, draws an order number and hands the request to
 * SterilisationShipment::save. Field exits keep the invoice total equal to boxes times unit value.
 * Cancelar and closing the window close the lists shared through dmProducao, after which saving
 * refuses until Nova runs again.
 */
#include "production/shipment/unt_gera_remessa_esterilizacao.h"

#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldExit.h"
#include "production/shipment/SterilisationShipment.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "production/workflow/RhpStatusMoves.h"
#include "production/workflow/TypedFields.h"
#include "shell/unt_auxiliar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using quorin::data::Decimal;
using quorin::production::named;
using quorin::production::ShippedLot;

Tfrm_GeraRemessaEsterilizacao *frm_GeraRemessaEsterilizacao = nullptr;

namespace {

// The grid, Nova, save, Cancelar and closeEvent all act on this one dataset of dmProducao. Opening
// or closing it anywhere changes what the others see.
quorin::data::ClientDataSet &waitingLots()
{
    return dmProducao->cds(QStringLiteral("cdsOPAberto"));
}

// The field-exit check and the box parsing share these texts with SterilisationShipment::save, so
// each rule shows the same wording.
const QString BoxesMessage = QStringLiteral("Quantidade não pode ser menor que 1 !");
const QString ValueMessage = QStringLiteral("Valor não pode ser menor que 1 !");

// The typed boxes; a text that is no whole number or below 1 ends the action.
qint64 typedBoxes(const QString &text)
{
    try {
        // Whatever typedCode refuses, its text is passed to mensagem_aborta.
        return quorin::production::typedCode(text, BoxesMessage);
    } catch (const quorin::UserError &e) {
        mensagem_aborta(e.text());
    }
}

Decimal typedValue(const QString &text)
{
    try {
        // Both a badly formed amount and one below 1 end in mensagem_aborta. For example, "0,50"
        // passes the format and fails here with ValueMessage. "abc" fails the format with the
        // invalid-value message.
        const Decimal value = quorin::production::typedAmount(
            text, QStringLiteral("Valor unitário inválido: %1").arg(text.trimmed()));
        if (value < Decimal::fromInteger(1))
            throw quorin::UserError(ValueMessage);
        return value;
    } catch (const quorin::UserError &e) {
        mensagem_aborta(e.text());
    }
}

// The code of the line chosen in a lookup box; none chosen ends the action.
int chosenCode(quorin::data::DBLookupComboBox *box, const QString &message)
{
    // A null key means no line is chosen. Otherwise the key is read as an int code.
    const QVariant key = box->keyValue();
    if (key.isNull())
        mensagem_aborta(message);
    return key.toInt();
}

} // namespace

Tfrm_GeraRemessaEsterilizacao::Tfrm_GeraRemessaEsterilizacao(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_GeraRemessaEsterilizacao"));
    setWindowTitle(QStringLiteral("Gera Remessa para Esterilização"));
    resize(900, 600);

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    auto *page = named(new QWidget(tabs), QStringLiteral("TabSheet1"));
    tabs->addTab(page, QStringLiteral("Gerar Remessa para Esterilizacao"));

    edtNumRemessa = named(new QLineEdit(page), QStringLiteral("edtNumRemessa"));
    // The number and date fields are filled only by Nova and cannot be typed.
    edtNumRemessa->setReadOnly(true);
    edtDtEnvio = named(new QLineEdit(page), QStringLiteral("edtDtEnvio"));
    edtDtEnvio->setReadOnly(true);

    auto *lots = new QGroupBox(QStringLiteral("  Ordens de Produção em Aberto  "), page);
    // The grid lists the open orders from waitingLots(). Only the columns named here are shown.
    DBGrid1 = quorin::production::listGrid(QStringLiteral("DBGrid1"), lots, waitingLots(),
                                           {{"COD_LOTE", "Núm. Lote"},
                                            {"COD_PROD_ACAB", "Cód. Produto"},
                                            {"DES_PRODUTO", "Descrição do Produto"},
                                            {"COD_PROD_FORN", "Cód. Referência"},
                                            {"DATA_PRODUCAO", "Data Ordem"},
                                            {"HORAS_PRODUCAO", "Horário Ordem"},
                                            {"QTD_PRODUCAO", "Qtd. Produção"},
                                            {"COD_USU_GERACAO", "Cód. Usuário"}});
    (new QVBoxLayout(lots))->addWidget(DBGrid1);

    auto *invoice = new QGroupBox(QStringLiteral("  Dados para geração da NFE para esterilização  "), page);
    dbLkpCliente = named(new quorin::data::DBLookupComboBox(invoice), QStringLiteral("dbLkpCliente"));
    dbEdtCodClie = named(new quorin::data::DBEdit(invoice), QStringLiteral("dbEdtCodClie"));
    // The two code edits are read-only. Nova binds them to the customer and carrier lists, so they
    // show the code of the chosen line.
    dbEdtCodClie->setReadOnly(true);
    edtQtdCx = named(new QLineEdit(invoice), QStringLiteral("edtQtdCx"));
    quorin::acceptWholeNumberTyping(edtQtdCx);
    edtVlrUnit = named(new QLineEdit(invoice), QStringLiteral("edtVlrUnit"));
    // 15 digits with 6 decimals follows the VLR_PRC_TABELA column the unit value is written to.
    quorin::acceptDecimalTyping(edtVlrUnit, 15, 6); // VLR_PRC_TABELA
    edtTotNota = named(new QLineEdit(invoice), QStringLiteral("edtTotNota"));
    // The total is display only and is written by showTotal. save computes its own total from
    // boxes and value.
    edtTotNota->setReadOnly(true);
    dbLkpTransportadora = named(new quorin::data::DBLookupComboBox(invoice), QStringLiteral("dbLkpTransportadora"));
    DBEdtCodTransportador = named(new quorin::data::DBEdit(invoice), QStringLiteral("DBEdtCodTransportador"));
    DBEdtCodTransportador->setReadOnly(true);
    auto *fields = new QGridLayout(invoice);
    fields->addWidget(new QLabel(QStringLiteral("Código"), invoice), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Empresa responsável pela esterilização"), invoice), 0, 1);
    fields->addWidget(dbEdtCodClie, 1, 0);
    fields->addWidget(dbLkpCliente, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Qtde. Cx"), invoice), 2, 0);
    fields->addWidget(new QLabel(QStringLiteral("Vlr. Unit Cx"), invoice), 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Vlr. Total NF"), invoice), 2, 2);
    fields->addWidget(edtQtdCx, 3, 0);
    fields->addWidget(edtVlrUnit, 3, 1);
    fields->addWidget(edtTotNota, 3, 2);
    fields->addWidget(new QLabel(QStringLiteral("Código"), invoice), 4, 0);
    fields->addWidget(new QLabel(QStringLiteral("Transportadora"), invoice), 4, 1);
    fields->addWidget(DBEdtCodTransportador, 5, 0);
    fields->addWidget(dbLkpTransportadora, 5, 1, 1, 3);
    fields->setColumnStretch(3, 1);

    auto *head = new QHBoxLayout();
    head->addWidget(new QLabel(QStringLiteral("Número Remessa:"), page));
    head->addWidget(edtNumRemessa);
    head->addWidget(new QLabel(QStringLiteral("Data Envio:"), page));
    head->addWidget(edtDtEnvio);
    head->addStretch();
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(head);
    pageLayout->addWidget(lots, 1);
    pageLayout->addWidget(invoice);

    BtBtnNova = named(new quorin::BitmapButton(QStringLiteral("&Nova"), this), QStringLiteral("BtBtnNova"));
    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Gravar Remessa"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new quorin::BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    BtBtnRemessa = named(new quorin::BitmapButton(QStringLiteral("&Imprimir Remessa"), this),
                         QStringLiteral("BtBtnRemessa"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    // Sair is the cancel button and Cancelar the discard button. Sair closes the window directly,
    // which runs closeEvent.
    setCancelButton(btnSair);
    setDiscardButton(btnCancelar);
    auto *buttons = new QHBoxLayout();
    for (QPushButton *button : {BtBtnNova, btnSalvar, btnCancelar, BtBtnRemessa})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs);
    main->addLayout(buttons);

    // The filter gives both lookup boxes the Ctrl+A shortcut handled in eventFilter.
    dbLkpCliente->installEventFilter(this);
    dbLkpTransportadora->installEventFilter(this);
    // The exits run under the error guard, so a refused unit value is reported there instead of
    // escaping the event.
    quorin::onFieldExit(edtQtdCx, quorin::guarded([this] { edtQtdCxExit(); }));
    quorin::onFieldExit(edtVlrUnit, quorin::guarded([this] { edtVlrUnitExit(); }));
    connect(BtBtnNova, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnNovaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, quorin::guarded([this] { btnCancelarClick(); }));
    connect(BtBtnRemessa, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnRemessaClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_GeraRemessaEsterilizacao::FormShow()
{
    // Saving stays disabled on every show until Nova has loaded the lots and drawn a shipment
    // number.
    btnSalvar->setEnabled(false);
}

bool Tfrm_GeraRemessaEsterilizacao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *box = qobject_cast<quorin::data::DBLookupComboBox *>(watched);
        // Only Ctrl+A with no other modifier clears the box's choice. The key is consumed, and
        // every other event goes on to the base filter.
        if (box && key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            box->clearChoice();
            return true;
        }
    }
    return QuorinWindow::eventFilter(watched, event);
}

void Tfrm_GeraRemessaEsterilizacao::BtBtnNovaClick()
{
    quorin::data::ClientDataSet &lots = waitingLots();
    // The list is reopened so it holds the orders open now, not those from an earlier Nova.
    lots.close();
    lots.open();
    if (lots.isEmpty()) {
        // With no open order, saving is disabled before the abort, so the lists below are not
        // reopened.
        btnSalvar->setEnabled(false);
        mensagem_aborta(QStringLiteral("Não existe Ordem de Produção em aberto!"));
    }
    auto &customers = dmProducao->sds(QStringLiteral("sdsCliente"));
    auto &carriers = dmProducao->sds(QStringLiteral("sdsTransportadora"));
    // Both lists are reopened on every Nova, so the lookups offer current customers and carriers.
    customers.close();
    customers.open();
    carriers.close();
    carriers.open();
    dbLkpCliente->setListSource(&customers, QStringLiteral("COD_CLIENTE"), QStringLiteral("NOM_RAZAO_SOCIAL"));
    dbEdtCodClie->bind(&customers, QStringLiteral("COD_CLIENTE"));
    dbLkpTransportadora->setListSource(&carriers, QStringLiteral("COD_FORNECEDOR"), QStringLiteral("NOM_RAZAO_SOCIAL"));
    DBEdtCodTransportador->bind(&carriers, QStringLiteral("COD_FORNECEDOR"));
    // Nothing is chosen until the user picks the steriliser and the carrier.
    dbLkpCliente->clearChoice();
    dbLkpTransportadora->clearChoice();
    dbEdtCodClie->clear();
    DBEdtCodTransportador->clear();

    // Every Nova draws a new number from GeraNumero, even if the previous one was never saved.
    m_shipment = dmProducao->GeraNumero(QStringLiteral("COD_REMESSA_ESTERILIZACAO"));
    edtNumRemessa->setText(QString::number(m_shipment));
    // The date shown is the workstation's today. The RHP rows are stamped with the database's
    // CURRENT_DATE.
    edtDtEnvio->setText(quorin::br::date(quorin::Clock::today()));
    btnSalvar->setEnabled(true);
}

void Tfrm_GeraRemessaEsterilizacao::edtQtdCxExit()
{
    // A blank field is skipped, so leaving it empty neither warns nor recomputes the total.
    if (edtQtdCx->text().trimmed().isEmpty())
        return;
    bool ok = false;
    // A non-number parses as 0 and fails the < 1 test as well. Focus goes back to the field, and
    // no total is computed.
    if (edtQtdCx->text().trimmed().toLongLong(&ok) < 1 || !ok) {
        edtQtdCx->setFocus();
        quorin::showInformation(BoxesMessage);
        return;
    }
    showTotal();
}

void Tfrm_GeraRemessaEsterilizacao::edtVlrUnitExit()
{
    if (edtVlrUnit->text().trimmed().isEmpty())
        return;
    const Decimal value = typedValue(edtVlrUnit->text());
    // The field is rewritten with br::decimalText at two places. Save later parses this rewritten
    // text, not what was typed.
    edtVlrUnit->setText(quorin::br::decimalText(value.toString(), 2, true));
    showTotal();
}

void Tfrm_GeraRemessaEsterilizacao::showTotal()
{
    bool ok = false;
    const qint64 boxes = edtQtdCx->text().trimmed().toLongLong(&ok);
    // The total is shown only when both fields hold values. This check does not repeat the
    // boxes-at-least-1 rule, which edtQtdCxExit enforces.
    if (!ok || edtVlrUnit->text().trimmed().isEmpty())
        return;
    const Decimal value = typedValue(edtVlrUnit->text());
    // For example, 3 boxes at 12,50 show 37,50.
    edtTotNota->setText(quorin::br::decimalText((Decimal::fromInteger(boxes) * value).toString(), 2));
}

void Tfrm_GeraRemessaEsterilizacao::btnSalvarClick()
{
    // Blank fields are refused first, before the list and shipment number are checked.
    if (edtQtdCx->text().trimmed().isEmpty() || edtVlrUnit->text().trimmed().isEmpty())
        mensagem_aborta(QStringLiteral("Quantidade e valor devem ser preenchidos!"));
    quorin::data::ClientDataSet &lots = waitingLots();
    // A list closed by Cancelar or the window close, an empty list, or a zero m_shipment all stop
    // the save here.
    if (!lots.isActive() || lots.isEmpty() || m_shipment == 0)
        mensagem_aborta(QStringLiteral("Não existe Ordem de Produção em aberto!"));

    quorin::production::ShipmentRequest request;
    request.shipment = m_shipment;
    // The texts are parsed again here rather than trusting the field exits. A value typed without
    // leaving the field is still checked.
    request.boxes = typedBoxes(edtQtdCx->text());
    request.unitValue = typedValue(edtVlrUnit->text());
    request.steriliser =
        chosenCode(dbLkpCliente, QStringLiteral("Escolha a empresa responsável pela esterilização."));
    request.carrier = chosenCode(dbLkpTransportadora, QStringLiteral("Escolha a transportadora."));
    // Every row of the list is collected, from the first. There is no selection; the whole list is
    // shipped.
    for (lots.first(); !lots.eof(); lots.next())
        request.lots << ShippedLot{lots.fieldByName(QStringLiteral("COD_RHP"))->asString(),
                                   lots.fieldByName(QStringLiteral("COD_LOTE"))->asString()};
    // The cursor is put back on the first row after the walk.
    lots.first();
    // The order number is drawn only after every check above has passed.
    request.order = dmProducao->GeraNumero(QStringLiteral("COD_PEDIDO"));

    // save runs everything in one step. If it throws, the lines below are skipped, so the list
    // stays open and saving stays enabled for another try.
    quorin::production::SterilisationShipment(dmProducao->SQLCntBanco().database()).save(request);
    // After success, closing the list and disabling saving stop the same lots from being sent
    // twice without a new Nova.
    lots.close();
    btnSalvar->setEnabled(false);
    quorin::showInformation(QStringLiteral("Data e Número de remessa gravada com sucesso"));
}

void Tfrm_GeraRemessaEsterilizacao::btnCancelarClick()
{
    // m_shipment is left as it is. The closed list alone makes save refuse until Nova runs.
    waitingLots().close();
    btnSalvar->setEnabled(false);
    quorin::showInformation(QStringLiteral("Operação cancelada com sucesso!"));
}

void Tfrm_GeraRemessaEsterilizacao::BtBtnRemessaClick()
{
    // This does not use m_shipment. The number comes from the prompt that printNumbered shows, so
    // any shipment can be printed.
    quorin::production::printNumbered(numero_impressao, QStringLiteral("Impressão da REMESSA"),
                                      QStringLiteral("Informe o número da REMESSA a ser impressa."),
                                      QStringLiteral("COD_REMESSA"), QStringLiteral("rptremessa"),
                                      quorin::production::PrintNumber::Whole);
}

void Tfrm_GeraRemessaEsterilizacao::closeEvent(QCloseEvent *event)
{
    // The module's lists outlive the window: none is left standing on this shipment's choices.
    waitingLots().close();
    // The lists are closed here, so reopening the window needs Nova before anything can be saved.
    dmProducao->sds(QStringLiteral("sdsCliente")).close();
    dmProducao->sds(QStringLiteral("sdsTransportadora")).close();
    QuorinWindow::closeEvent(event);
}
