/*
 * Builds and drives the window that adds loss movements to an RHP. A search by RHP number opens
 * cdsManOrdemProducao. A CurrentRowFollower then refreshes the header labels and reopens the
 * movement list whenever that dataset's current row changes. The save button builds a LossEntry
 * from the edits and passes it to recordLoss. SearchKeys watches edtNumRHP and calls dropSearch,
 * which closes the order and the phases and turns saving off. All datasets belong to dmProducao
 * and are looked up by name; the window opens and closes them.
 */
#include "production/losses/unt_man_ordem_producao.h"

#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "production/losses/LossMovement.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "shell/unt_auxiliar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using quorin::data::DBLookupComboBox;

// Starts null; nothing in this file assigns it.
Tfrm_ManOrdemProducao *frm_ManOrdemProducao = nullptr;

namespace {

// Sets the object name and returns the same pointer, so creating, naming and assigning a member
// fit in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Each call looks the dataset up in dmProducao by name; the window holds no pointer to it.
quorin::data::ClientDataSet &order()
{
    return dmProducao->cds(QStringLiteral("cdsManOrdemProducao"));
}

quorin::data::SimpleDataSet &movements()
{
    return dmProducao->sds(QStringLiteral("sdsListaPerdas"));
}

quorin::data::SimpleDataSet &phases()
{
    return dmProducao->sds(QStringLiteral("sdsFasesProducao"));
}

// The order's fields shown above the movements: caption, column.
const QList<QPair<QString, QString>> OrderFields = {
    {QStringLiteral("Cód. Produto"), QStringLiteral("COD_PROD_ACAB")},
    {QStringLiteral("Descrição do Produto"), QStringLiteral("DES_PRODUTO")},
    {QStringLiteral("Código"), QStringLiteral("COD_PROD_FORN")},
    {QStringLiteral("Qtd. Produção"), QStringLiteral("QTD_PRODUCAO")},
    {QStringLiteral("Dt. Produção"), QStringLiteral("DATA_PRODUCAO")},
    {QStringLiteral("Dt. Vencimento"), QStringLiteral("DATA_VENCIMENTO")},
    {QStringLiteral("Hr. Produção"), QStringLiteral("HORAS_PRODUCAO")},
};

} // namespace

Tfrm_ManOrdemProducao::Tfrm_ManOrdemProducao(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_ManOrdemProducao"));
    setWindowTitle(QStringLiteral("Movimentação de perdas/sobras na Ordem de Produção"));

    auto *page = new QWidget(this);
    edtNumRHP = named(new QLineEdit(page), QStringLiteral("edtNumRHP"));
    edtNumRHP->setMaximumWidth(140);
    BtBtnBusca = named(new quorin::BitmapButton(QStringLiteral("Buscar"), page), QStringLiteral("BtBtnBusca"));
    auto *searchRow = new QHBoxLayout();
    searchRow->addWidget(quorin::boldLabel({}, QStringLiteral("Número RHP:"), page));
    searchRow->addWidget(edtNumRHP);
    searchRow->addWidget(BtBtnBusca);
    searchRow->addStretch();

    auto *orderBox = new QGroupBox(QStringLiteral("  Dados da Ordem de Produção  "), page);
    auto *orderGrid = new QGridLayout(orderBox);
    // Row 0 holds the captions and row 1 the value labels. m_orderLabels keeps the order of
    // OrderFields, which showOrder relies on by index.
    for (int i = 0; i < OrderFields.size(); ++i) {
        orderGrid->addWidget(quorin::boldLabel({}, OrderFields[i].first, orderBox), 0, i);
        auto *value = named(new QLabel(orderBox), QStringLiteral("lbl") + OrderFields[i].second);
        m_orderLabels << value;
        orderGrid->addWidget(value, 1, i);
    }

    auto *listBox = new QGroupBox(QStringLiteral("  Manutenções já realizadas na ordem de produção  "), page);
    DBGrdPerdas = named(new quorin::data::DBGrid(listBox), QStringLiteral("DBGrdPerdas"));
    // The grid shows sdsListaPerdas, which listMovements reopens for the RHP that was found.
    DBGrdPerdas->setDataSet(&movements());
    DBGrdPerdas->addColumn(QStringLiteral("COD_FASE"), QStringLiteral("Cód.Fase"), 60);
    DBGrdPerdas->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Fase de Produção"), 230);
    DBGrdPerdas->addColumn(QStringLiteral("QTD_PERDA"), QStringLiteral("Qtd. Mov."), 70);
    DBGrdPerdas->addColumn(QStringLiteral("SINALOP"), QStringLiteral("Tp. Op."), 50);
    DBGrdPerdas->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrdPerdas->addColumn(QStringLiteral("HORARIO"), QStringLiteral("Horário"), 70);
    DBGrdPerdas->addColumn(QStringLiteral("NOM_USUARIO"), QStringLiteral("Usuário"), 110);
    DBGrdPerdas->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250);
    (new QVBoxLayout(listBox))->addWidget(DBGrdPerdas);

    auto *lossBox = new QGroupBox(QStringLiteral("  Motivo e quantidade da perda  "), page);
    edtCodFase = named(new QLineEdit(lossBox), QStringLiteral("edtCodFase"));
    edtCodFase->setReadOnly(true);
    edtCodFase->setMaximumWidth(60);
    DBLkpCmbBxFase = named(new DBLookupComboBox(lossBox), QStringLiteral("DBLkpCmbBxFase"));
    DBLkpCmbBxFase->setListSource(&phases(), QStringLiteral("COD_FASE"), QStringLiteral("DESCRICAO"));
    // The read-only code edit and the phase combo are tied together here, with the combo listing
    // COD_FASE and DESCRICAO from the phases list; btnSalvarClick reads the phase code from
    // edtCodFase.
    m_phase = new quorin::data::CodeLookupPair(edtCodFase, DBLkpCmbBxFase, this);
    edtOperacao = named(new QLineEdit(lossBox), QStringLiteral("edtOperacao"));
    edtOperacao->setReadOnly(true);
    edtOperacao->setMaximumWidth(50);
    edtQtdPerda = named(new QLineEdit(lossBox), QStringLiteral("edtQtdPerda"));
    edtQtdPerda->setMaximumWidth(100);
    // 15 and 4 are the size of QTD_PERDA, with the same four decimals that typedQuantity keeps.
    quorin::acceptDecimalTyping(edtQtdPerda, 15, 4); // QTD_PERDA
    edtObsPerda = named(new QLineEdit(lossBox), QStringLiteral("edtObsPerda"));
    edtObsPerda->setMaxLength(80);
    // Whatever case reaches the edit, recordLoss stores the reason in upper case.
    edtObsPerda->setValidator(quorin::upperCaseValidator(edtObsPerda));
    auto *lossGrid = new QGridLayout(lossBox);
    lossGrid->addWidget(quorin::boldLabel({}, QStringLiteral("Cód. Fase"), lossBox), 0, 0);
    lossGrid->addWidget(quorin::boldLabel({}, QStringLiteral("Descrição da fase de produção"), lossBox), 0, 1);
    lossGrid->addWidget(quorin::boldLabel({}, QStringLiteral("Operação"), lossBox), 0, 2);
    lossGrid->addWidget(quorin::boldLabel({}, QStringLiteral("Qtd. Mov."), lossBox), 0, 3);
    lossGrid->addWidget(edtCodFase, 1, 0);
    lossGrid->addWidget(DBLkpCmbBxFase, 1, 1);
    lossGrid->addWidget(edtOperacao, 1, 2);
    lossGrid->addWidget(edtQtdPerda, 1, 3);
    lossGrid->addWidget(quorin::boldLabel({}, QStringLiteral("Observações gerais sobre a perda"), lossBox), 2, 0, 1, 4);
    lossGrid->addWidget(edtObsPerda, 3, 0, 1, 4);
    lossGrid->setColumnStretch(1, 1);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(searchRow);
    pageLayout->addWidget(orderBox);
    pageLayout->addWidget(listBox, 1);
    pageLayout->addWidget(lossBox);
    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    tabs->addTab(page, QStringLiteral("Movimentação da Ordem de Produção"));

    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Gravar Manutenção"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new quorin::BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    // btnSair only closes the window; it neither asks for confirmation nor drops the search.
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCancelar);
    buttons->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs);
    main->addLayout(buttons);
    resize(900, 600);

    // These handlers stop by throwing (mensagem_aborta, refuse, recordLoss's UserError), and
    // guarded is what those exceptions leave through.
    connect(BtBtnBusca, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnBuscaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, quorin::guarded([this] { btnCancelarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // showPhaseSign reads the current row of the phases list, not the picked key.
    connect(DBLkpCmbBxFase, &DBLookupComboBox::keyPicked, this, [this] { showPhaseSign(); });
    // The header and the movements are those of the order row found, or none.
    new quorin::data::CurrentRowFollower(&order(), [this] { showOrder(); }, this);
    m_keys = new quorin::SearchKeys({edtNumRHP}, [this] { dropSearch(); }, this);
}

Tfrm_ManOrdemProducao::~Tfrm_ManOrdemProducao()
{
    // None of the shared datasets is left open once the window is gone.
    order().close();
    movements().close();
    phases().close();
}

void Tfrm_ManOrdemProducao::FormShow()
{
    // Saving stays off until a search finds an order.
    btnSalvar->setEnabled(false);
}

void Tfrm_ManOrdemProducao::BtBtnBuscaClick()
{
    // Only an empty text stops here; a text of spaces goes on to the search.
    if (edtNumRHP->text().isEmpty()) {
        quorin::showInformation(QStringLiteral("É necessario que o número da RHP esteja preenchido ..."));
        edtNumRHP->setFocus();
        return;
    }
    // AbortError passes up untouched. Any other std::exception from the search is shown as an
    // invalid RHP number, and the field is cleared.
    try {
        search();
    } catch (const quorin::AbortError &) {
        throw;
    } catch (const std::exception &) {
        quorin::showInformation(QStringLiteral("Número da RHP inválido: ") + edtNumRHP->text().trimmed());
        edtNumRHP->clear();
        edtNumRHP->setFocus();
    }
}

void Tfrm_ManOrdemProducao::search()
{
    // The previous search is dropped before the parameter changes, so its order and phases are
    // closed first.
    m_keys->drop();
    // The untrimmed text is set on the query component, and it takes effect when the client
    // dataset opens below.
    dmProducao->query(QStringLiteral("sqldsManOrdemProducao"))
        .paramByName(QStringLiteral("COD_RHP"))
        .setAsString(edtNumRHP->text());
    order().open();
    // When no row is found the method returns before the phases open and before saving is enabled,
    // and searched() is not called.
    if (order().isEmpty()) {
        quorin::showInformation(QStringLiteral("RHP não encontrada ou finalizada!"));
        return;
    }
    phases().open();
    m_phase->clear(); // a phase is chosen in the box, none is taken for granted
    btnSalvar->setEnabled(true);
    m_keys->searched();
}

void Tfrm_ManOrdemProducao::dropSearch()
{
    order().close();
    phases().close();
    m_phase->clear();
    edtOperacao->clear();
    btnSalvar->setEnabled(false);
}

void Tfrm_ManOrdemProducao::showOrder()
{
    // This covers both a closed dataset (after dropSearch) and an empty one; either way the labels
    // clear and m_foundRhp becomes empty.
    const bool found = order().isActive() && !order().isEmpty();
    for (int i = 0; i < OrderFields.size(); ++i)
        m_orderLabels[i]->setText(found ? order().fieldByName(OrderFields[i].second)->displayText() : QString());
    // The RHP code is taken from the found row, not from edtNumRHP, so a later edit of that field
    // does not change what the save uses.
    m_foundRhp = found ? order().fieldByName(QStringLiteral("COD_RHP"))->asString() : QString();
    listMovements();
}

void Tfrm_ManOrdemProducao::listMovements()
{
    // Closing first means an empty m_foundRhp leaves the grid empty instead of showing the
    // previous RHP's movements.
    movements().close();
    if (m_foundRhp.isEmpty())
        return;
    movements().paramByName(QStringLiteral("COD_RHP")).setAsString(m_foundRhp);
    movements().open();
}

void Tfrm_ManOrdemProducao::showPhaseSign()
{
    // Without an open, non-empty phase list the operation edit is cleared.
    edtOperacao->setText(phases().isActive() && !phases().isEmpty()
                             ? phases().fieldByName(QStringLiteral("SINALOP"))->asString()
                             : QString());
}

void Tfrm_ManOrdemProducao::btnSalvarClick()
{
    quorin::production::LossEntry entry;
    entry.rhp = m_foundRhp;
    entry.phaseCode = edtCodFase->text();
    entry.quantity = edtQtdPerda->text();
    entry.reason = edtObsPerda->text();
    // These are the same checks recordLoss repeats, plus a found RHP. Here they stop before any
    // database work, with one message that lists all three rules.
    if (m_foundRhp.isEmpty() || !quorin::production::isValidLoss(entry))
        mensagem_aborta(QStringLiteral("O código da fase de produção é obrigatório.\n\n"
                                       "A quantidade de perda não pode ser menor ou igual a 0.\n\n"
                                       "A observação deve possuir no mínimo 5 caracteres."));
    try {
        // The database is the data module's connection, and the user is whoever
        // OrderStep::currentUserCode reports.
        quorin::production::recordLoss(dmProducao->SQLCntBanco().database(), entry,
                                       quorin::production::OrderStep::currentUserCode());
    } catch (const quorin::production::RefusedQuantity &refused) {
        // Only RefusedQuantity is caught, and it goes to refuse with the quantity edit and its
        // message; any other error leaves the handler.
        refuse(edtQtdPerda, refused.text());
    }
    // The list is reopened for the same RHP so the new movement shows; the edits keep their
    // values.
    quorin::showInformation(QStringLiteral("Manutenção incluida com sucesso"));
    listMovements();
}

void Tfrm_ManOrdemProducao::btnCancelarClick()
{
    if (!quorin::confirm(QStringLiteral("Você tem certeza que deseja Cancelar a Manutenção na Ordem de Produção?"))) {
        // Declining changes nothing and puts focus back on the save button when it is enabled.
        if (btnSalvar->isEnabled())
            btnSalvar->setFocus();
        return;
    }
    // Confirming only drops the search through SearchKeys; nothing already written is undone.
    m_keys->drop();
    quorin::showInformation(QStringLiteral("Manutenção da Ordem de Produção cancelada com sucesso."));
}
