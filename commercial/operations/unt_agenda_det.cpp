/*
 * Builds the customer contact dialog opened from the agenda list and records the contact begun
 * there. FormShow resets the clock and periods, takes a contact number and calls load, which fills
 * the customer header from cdsConsClie, the receivables and the last contact for the customer that
 * frm_agenda currently selects. The tabs then search history, invoices with their items, and
 * prices on demand, each through quietly and tied to a SearchKeys that closes its list when its
 * fields change. BitBtn1Click validates and writes the contact, refreshes the agenda list and
 * accepts. Every close through done releases the four lists shared with dmQuorin, and load
 * releases them again before refilling.
 */
#include "commercial/operations/unt_agenda_det.h"

#include "commercial/operations/Agenda.h"
#include "commercial/operations/OperationsUi.h"
#include "commercial/operations/unt_agenda.h"
#include "commercial/queries/QueryWindow.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/Conversion.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "shell/unt_auxiliar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace quorin::commercial;
using namespace quorin::commercial::ui;
using quorin::data::DBGrid;
using quorin::data::SimpleDataSet;

Tfrm_agenda_det *frm_agenda_det = nullptr;

// Codes in the same order as ReasonItems: the radio button with id i records Reasons[i], so id 2
// records "RC". HistorySql's CASE turns the stored codes back into names.
const QStringList Tfrm_agenda_det::Reasons = {"PV", "PR", "RC", "PE", "FN", "OT"};

namespace {

const char *const ReasonItems[] = {" Pós Venda",  " Prospecção de Venda", " Retorno de Contato do Cliente",
                                   " Entrega ",   " Financeiro",          " Outros Motivos não Especificados"};

// One header value: the query column it shows, its caption and an optional display mask.
struct CustomerValue {
    const char *column;
    const char *label;
    const char *format = nullptr; // display mask, when not the plain value
};
// Drives both the header layout in the constructor and the filling in load, so each column must be
// one CustomerSql returns; CIDADE and COD_UF come from the joined city. The order sets the grid
// place, and the two notes must stay last, at places 12 and 13.
const CustomerValue CustomerValues[] = {
    {"COD_CLIENTE", "Código"},          {"COD_CNPJ_CIC", "CNPJ/CPF"},
    {"NOM_RAZAO_SOCIAL", "Razão social "}, {"NOM_FANTASIA", "Nome de Fantasia"},
    {"NOM_CONTATO", "Nome do Contato"}, {"DES_FONE", "Telefone Fixo"},
    {"DES_CELULAR", "Telefone Celular"}, {"CIDADE", "Cidade"},
    {"COD_UF", "UF"},                   {"DAT_CADASTRO", "Data Cadastro"},
    {"DAT_ULT_COMPRA", "Data Últ. Compra"}, {"VLR_ULT_COMPRA", "Vlr. Últ. Compra", "##,#0.00"},
    {"DES_OBS", "Observação do cadastro"}, {"OBSERVACAO", "Observação complementar do cadastro"},
};

// Reads one customer by :COD_CLIE, with its city and the seller joined on company and seller code;
// COD_VENDEDOR is what the recorded contact takes as its seller.
const char *const CustomerSql =
    "SELECT C.COD_CLIENTE, C.COD_CNPJ_CIC, C.NOM_RAZAO_SOCIAL, C.NOM_FANTASIA, C.NOM_CONTATO,"
    " CI.DES_NOME AS CIDADE, CI.COD_UF, C.DES_FONE, C.DES_CELULAR, C.DAT_CADASTRO, C.DAT_ULT_COMPRA,"
    " C.VLR_ULT_COMPRA, V.NOM_VENDEDOR, C.OBSERVACAO, C.DES_OBS, C.COD_VENDEDOR"
    " FROM CLIENTE C JOIN CIDADE CI ON CI.COD_CIDADE = C.COD_CIDADE"
    " JOIN VENDEDOR V ON V.COD_EMP = C.COD_EMP AND V.COD_VENDEDOR = C.COD_VENDEDOR"
    " WHERE C.COD_CLIENTE = :COD_CLIE ORDER BY C.COD_EMP";

// Lists a customer's contacts within a period, newest first, with the stored reason, service and
// contact codes turned into text; an unknown code gives an empty text.
const char *const HistorySql =
    "SELECT V.NOM_VENDEDOR, A.DATA, A.HORA, A.DAT_PROX_CONTATO, A.NOME_CONTATO,"
    " CASE A.MOTIVO_CONTATO WHEN 'PV' THEN 'POS VENDA' WHEN 'PR' THEN 'PROSPECÇÃO DE VENDA'"
    " WHEN 'RC' THEN 'RETORNO DE CONTATO DO CLIENTE' WHEN 'PE' THEN 'ENTREGA' WHEN 'FN' THEN 'FINANCEIRO'"
    " WHEN 'OT' THEN 'OUTROS MOTIVOS NÃO ESPECIFICADOS' ELSE '' END AS MT_CONTATO,"
    " CASE A.TP_ATENDIMENTO WHEN 'TA' THEN 'TELEMARKETING ATIVO' WHEN 'TP' THEN 'TELEMARKETING PASSIVO'"
    " ELSE '' END AS TP_ATENDIMENTO,"
    " CASE A.TP_CONTATO WHEN 'TF' THEN 'TELEFONE FIXO' WHEN 'TC' THEN 'TELEFONE CELULAR' WHEN 'WS' THEN 'WHATSAPP'"
    " WHEN 'SK' THEN 'SKYPE' WHEN 'EM' THEN 'EMAIL' WHEN 'OT' THEN 'OUTROS' ELSE '' END AS TP_CONTATO,"
    " A.OBS1"
    " FROM AGENDA A JOIN VENDEDOR V ON V.COD_VENDEDOR = A.COD_VENDEDOR"
    " WHERE A.COD_CLIENTE = :COD_CLIE AND A.DATA BETWEEN :DT_INICIAL AND :DT_FINAL"
    " ORDER BY A.DATA DESC, A.HORA DESC";

// Shared setup for every grid of the dialog: titles, indicator, cell lines and whole-row
// selection, bound to the given list.
DBGrid *readOnlyGrid(const QString &name, QWidget *parent, quorin::data::DataSet *data)
{
    auto *grid = named(new DBGrid(parent), name);
    grid->setOptions(DBGrid::Titles | DBGrid::Indicator | DBGrid::ColLines | DBGrid::RowLines | DBGrid::RowSelect);
    grid->setDataSet(data);
    return grid;
}

QPlainTextEdit *memo(const QString &name, QWidget *parent, bool readOnly)
{
    auto *edit = named(new QPlainTextEdit(parent), name);
    edit->setReadOnly(readOnly);
    return edit;
}

// The search tabs swallow their errors: the focus goes back to their first field.
void quietly(QWidget *focus, const std::function<void()> &search)
{
    // Only std::exception is caught; anything else still leaves the handler.
    try {
        search();
    } catch (const std::exception &) {
        focus->setFocus();
    }
}

} // namespace

// The flags give a dialog with a title bar but without the system's close, minimize or maximize
// buttons.
Tfrm_agenda_det::Tfrm_agenda_det(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_agenda_det"));
    setWindowTitle(QStringLiteral("C R M"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(920, 720);
    const auto connection = dmQuorin->connection();
    // The three lists this window owns all use the main connection; the other grids use lists held
    // by dmQuorin.
    cdsConsClie = named(new SimpleDataSet(connection, QString::fromUtf8(CustomerSql), this), QStringLiteral("cdsConsClie"));
    cdsUltAten = named(new SimpleDataSet(connection, lastContactSql(), this), QStringLiteral("cdsUltAten"));
    cdsConsHist = named(new SimpleDataSet(connection, QString::fromUtf8(HistorySql), this), QStringLiteral("cdsConsHist"));

    auto *customer = new QGroupBox(this);
    auto *cg = new QGridLayout(customer);
    int at = 0;
    for (const CustomerValue &value : CustomerValues) {
        // Each value gets an edit named "edt" plus its column and is kept in m_customer under the
        // column, which load uses to find it.
        QLineEdit *edit = shownEdit(QStringLiteral("edt") + QString::fromLatin1(value.column), customer);
        // Four values a line; the two notes on the last line take two places each.
        const bool note = at >= 12;
        // At place 5: row (5/4)*2 = 2, column 1. At place 13: row 6, column (13-12)*2 = 2,
        // spanning two columns. Captions take the even rows and edits the row below.
        const int row = (at / 4) * 2, column = note ? (at - 12) * 2 : at % 4;
        cg->addWidget(new QLabel(QString::fromUtf8(value.label), customer), row, column, 1, note ? 2 : 1);
        cg->addWidget(edit, row + 1, column, 1, note ? 2 : 1);
        m_customer.insert(QString::fromLatin1(value.column), edit);
        ++at;
    }
    for (int column = 0; column < 4; ++column)
        cg->setColumnStretch(column, 1);

    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));

    // The contact being recorded.
    auto *contact = new QWidget(tabs);
    DBRdGrpMotivoContato = named(new QGroupBox(QStringLiteral("  Motivo do Contato  "), contact),
                                 QStringLiteral("DBRdGrpMotivoContato"));
    // The button ids 0 to 5 are the indexes into Reasons; with none checked, checkedId gives -1.
    reasons = new QButtonGroup(this);
    auto *rg = new QGridLayout(DBRdGrpMotivoContato);
    for (int i = 0; i < 6; ++i) {
        auto *item = new QRadioButton(QString::fromUtf8(ReasonItems[i]), DBRdGrpMotivoContato);
        reasons->addButton(item, i);
        // Two lines of three reasons each.
        rg->addWidget(item, i / 3, i % 3);
    }
    DBEdtNomeContato = named(new QLineEdit(contact), QStringLiteral("DBEdtNomeContato"));
    // Fifty characters are all the contact name can take.
    DBEdtNomeContato->setMaxLength(50);
    DBMmObs = memo(QStringLiteral("DBMmObs"), contact, false);
    lblCaracteres = named(new QLabel(QStringLiteral("0"), contact), QStringLiteral("lblCaracteres"));
    DtTmPckrProxContato = quorin::datePicker(QStringLiteral("DtTmPckrProxContato"), contact);
    grpUltimoAtendimento = new QGroupBox(QStringLiteral("  Detalhes do Último Atendimento  "), contact);
    DBMmUltAtend = memo(QStringLiteral("DBMmUltAtend"), grpUltimoAtendimento, true);
    (new QVBoxLayout(grpUltimoAtendimento))->addWidget(DBMmUltAtend);
    EdtTempo = shownEdit(QStringLiteral("EdtTempo"), contact);
    edtDtAgenda = shownEdit(QStringLiteral("edtDtAgenda"), contact);
    edtHoraAgenda = shownEdit(QStringLiteral("edtHoraAgenda"), contact);
    DBEdtCodAgenda = shownEdit(QStringLiteral("DBEdtCodAgenda"), contact);
    BitBtn1 = named(new quorin::BitmapButton(QStringLiteral("Finalizar Atendimento"), contact), QStringLiteral("BitBtn1"));
    auto *kg = new QGridLayout(contact);
    kg->addWidget(new QLabel(QStringLiteral("Cód. Agenda"), contact), 0, 0);
    kg->addWidget(new QLabel(QStringLiteral("Data Agenda:"), contact), 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Hora Agenda"), contact), 0, 2);
    kg->addWidget(new QLabel(QStringLiteral("Tempo"), contact), 0, 3);
    kg->addWidget(DBEdtCodAgenda, 1, 0);
    kg->addWidget(edtDtAgenda, 1, 1);
    kg->addWidget(edtHoraAgenda, 1, 2);
    kg->addWidget(EdtTempo, 1, 3);
    kg->addWidget(DBRdGrpMotivoContato, 2, 0, 1, 4);
    kg->addWidget(new QLabel(QStringLiteral("Nome do Contato"), contact), 3, 0);
    kg->addWidget(DBEdtNomeContato, 3, 1, 1, 2);
    kg->addWidget(new QLabel(QStringLiteral("Data Próx. Contato"), contact), 3, 3);
    kg->addWidget(DtTmPckrProxContato, 4, 3);
    kg->addWidget(DBMmObs, 5, 0, 1, 2);
    kg->addWidget(grpUltimoAtendimento, 5, 2, 1, 2);
    kg->addWidget(new QLabel(QStringLiteral("Caracteres digitados:"), contact), 6, 0);
    kg->addWidget(lblCaracteres, 6, 1);
    kg->addWidget(BitBtn1, 6, 3);
    tabs->addTab(contact, QStringLiteral("Atendimento"));

    // Contact history.
    auto *history = new QWidget(tabs);
    auto *period = new QGroupBox(QStringLiteral("  Período de atendimento  "), history);
    dtInicial = quorin::datePicker(QStringLiteral("dtInicial"), period);
    dtFinal = quorin::datePicker(QStringLiteral("dtFinal"), period);
    SpdBttnConsHis = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), period), QStringLiteral("SpdBttnConsHis"));
    auto *pl = new QHBoxLayout(period);
    for (QWidget *w : std::initializer_list<QWidget *>{dtInicial, dtFinal, SpdBttnConsHis})
        pl->addWidget(w);
    grdHistorico = readOnlyGrid(QStringLiteral("grdHistorico"), history, cdsConsHist);
    for (const auto &[field, title] : {std::pair{"NOM_VENDEDOR", "Vendedor"}, {"DATA", "Data Contato"}, {"HORA", "Horas"},
                                       {"DAT_PROX_CONTATO", "Data Próx. Contato"}, {"NOME_CONTATO", "Nome do Contato"},
                                       {"MT_CONTATO", "Motivo do Contato"}})
        grdHistorico->addColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    DBMmHistorico = memo(QStringLiteral("DBMmHistorico"), history, true);
    auto *hl = new QVBoxLayout(history);
    hl->addWidget(period);
    hl->addWidget(new QLabel(QStringLiteral("  Últimos atendimentos  "), history));
    hl->addWidget(grdHistorico, 2);
    hl->addWidget(new QLabel(QStringLiteral("  Detalhes do atendimento  "), history));
    hl->addWidget(DBMmHistorico, 1);
    tabs->addTab(history, QStringLiteral("Histórico de Atendimentos"));

    // Invoices and their items.
    auto *invoices = new QWidget(tabs);
    dtPedInicial = quorin::datePicker(QStringLiteral("dtPedInicial"), invoices);
    dtPedFinal = quorin::datePicker(QStringLiteral("dtPedFinal"), invoices);
    SpdBttnPedido = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), invoices), QStringLiteral("SpdBttnPedido"));
    // cdsConsNf and the other lists from dmQuorin are shared and not owned here, which is why
    // releaseSharedLists closes them.
    grdNotas = readOnlyGrid(QStringLiteral("grdNotas"), invoices, &dmQuorin->cds(QStringLiteral("cdsConsNf")));
    for (const auto &[field, title] :
         {std::pair{"DAT_EMISSAO", "Emissão"}, {"COD_NOTA_FISCAL", "Nota Fiscal"}, {"COD_SERIE", "Série"},
          {"COD_CLIENTE", "Cliente"}, {"NOM_RAZAO_SOCIAL", "Razão Social"}, {"VLR_TOT_NOTA", "Total"},
          {"STA_DEV_CANCEL", "Cancelada"}, {"DES_COND_PGTO", "Cond. Pagto"}, {"DES_TIP", "Tipo Venda"}})
        grdNotas->addColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    grdItens = readOnlyGrid(QStringLiteral("grdItens"), invoices, &dmQuorin->cds(QStringLiteral("cdsConsItensNf")));
    setGridColumns(grdItens, {{"COD_PROD_EMB", "Cód. Produto"},
                              {"DES_PRODUTO", "Descrição do Produto"},
                              {"DES_EMBALAGEM", "Embalagem"},
                              {"QTD_VENDA", "Qtd. Venda"},
                              {"VLR_PRC_TABELA", "Vlr. Preço Tabela"},
                              {"VLR_DESC", "Vlr. Desconto"},
                              {"VLR_INDENIZACAO", "Vlr. Liquido"}});
    auto *il = new QGridLayout(invoices);
    il->addWidget(dtPedInicial, 0, 0);
    il->addWidget(dtPedFinal, 0, 1);
    il->addWidget(SpdBttnPedido, 0, 2);
    il->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), invoices), 1, 0);
    il->addWidget(grdNotas, 2, 0, 1, 4);
    il->addWidget(new QLabel(QStringLiteral("Itens referente a Nota Fiscal"), invoices), 3, 0, 1, 2);
    il->addWidget(grdItens, 4, 0, 1, 4);
    il->setColumnStretch(3, 1);
    tabs->addTab(invoices, QStringLiteral("Histórico de Pedidos"));

    // Receivables.
    auto *receivables = new QWidget(tabs);
    grdFinanceiro = readOnlyGrid(QStringLiteral("grdFinanceiro"), receivables, &dmQuorin->cds(QStringLiteral("cdsFichaFinan")));
    setGridColumns(grdFinanceiro, {{"COD_DOC", "Documento"},
                                   {"COD_PARC", "Parcela"},
                                   {"DAT_CADASTRO", "Emissão"},
                                   {"DAT_VENCIMENTO", "Vencimento"},
                                   {"DAT_PGTO_TOTAL", "Pagamento"},
                                   {"VLR_NOTA", "Vlr. Nota"},
                                   {"VLR_TITULO", "Vlr. Título"},
                                   {"VLR_ABATIMENTO", "Abatimento"},
                                   {"VLR_RECEBIDO", "Vlr. Recebido"},
                                   {"DES_OBS", "Observação"},
                                   {"COD_CARGA", "Carga"},
                                   {"NOM_VENDEDOR", "Vendedor"},
                                   {"DES_NOSSO_NUMERO", "Nosso Número"},
                                   {"TIP_PGTO", "Tipo Pagto."},
                                   {"COD_NOTA_FISCAL", "Nota Fiscal"},
                                   {"DAT_ULT_PGTO", "Últ. Pagamento"},
                                   {"NUM_TRANSACAO", "Transação"}});
    (new QVBoxLayout(receivables))->addWidget(grdFinanceiro);
    tabs->addTab(receivables, QStringLiteral("Histórico Financeiro"));

    // Prices with stock.
    auto *prices = new QWidget(tabs);
    DBLkpCBxTabela = named(new quorin::data::DBLookupComboBox(prices), QStringLiteral("DBLkpCBxTabela"));
    dbedtCodTab = named(new QLineEdit(prices), QStringLiteral("dbedtCodTab"));
    quorin::acceptWholeNumberTyping(dbedtCodTab);
    new quorin::data::CodeLookupPair(dbedtCodTab, DBLkpCBxTabela, this);
    edtDescProd = named(new QLineEdit(prices), QStringLiteral("edtDescProd"));
    chkEstoque = named(new QCheckBox(QStringLiteral("Somente com estoque maior que zero"), prices), QStringLiteral("chkEstoque"));
    chkZebrado = named(new QCheckBox(QStringLiteral("Deseja consulta formato zebrado"), prices), QStringLiteral("chkZebrado"));
    spbConsultar = named(new quorin::BitmapButton(QStringLiteral("Consultar"), prices), QStringLiteral("spbConsultar"));
    spbConsultar->setToolTip(QStringLiteral("Click aqui para executar a pesquisa."));
    grdPrecos = readOnlyGrid(QStringLiteral("grdPrecos"), prices, &dmQuorin->cds(QStringLiteral("cdsConsPreco")));
    // The same columns as the price query window.
    setGridColumns(grdPrecos, findQueryWindowSpec(QStringLiteral("Tfrm_cons_preco"))->columns);
    // Striping only applies while chkZebrado is checked; rows 0, 2, 4 give (row + 1) % 2 = 1 and
    // take the first color, odd rows the second.
    grdPrecos->setCellStyle([this](const quorin::data::DataSet &, int row, const quorin::data::Field *) {
        if (!chkZebrado->isChecked())
            return quorin::data::CellStyle{};
        return quorin::data::CellStyle{QColor(), (row + 1) % 2 ? QColor(0xA6, 0xCA, 0xF0) : QColor(0xE3, 0xE3, 0xE3)};
    });
    // Toggling the check repaints the grid so the striping changes without a new query.
    connect(chkZebrado, &QCheckBox::toggled, grdPrecos->viewport(), qOverload<>(&QWidget::update));
    auto *prl = new QGridLayout(prices);
    prl->addWidget(dbedtCodTab, 0, 0);
    prl->addWidget(DBLkpCBxTabela, 0, 1);
    prl->addWidget(edtDescProd, 0, 2);
    prl->addWidget(spbConsultar, 0, 3);
    prl->addWidget(chkEstoque, 1, 0, 1, 2);
    prl->addWidget(chkZebrado, 1, 2);
    prl->addWidget(grdPrecos, 2, 0, 1, 4);
    prl->setColumnStretch(2, 1);
    tabs->addTab(prices, QStringLiteral("Tabela de Preços"));

    auto *main = new QVBoxLayout(this);
    main->addWidget(customer);
    main->addWidget(tabs, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(DBMmObs, &QPlainTextEdit::textChanged, this, [this] { DBMmObsChange(); });
    connect(DBMmUltAtend, &QPlainTextEdit::textChanged, this, [this] { DBMmObsChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(SpdBttnConsHis, &QPushButton::clicked, this, [this] { SpdBttnConsHisClick(); });
    connect(SpdBttnPedido, &QPushButton::clicked, this, [this] { SpdBttnPedidoClick(); });
    connect(spbConsultar, &QPushButton::clicked, this, [this] { spbConsultarClick(); });
    // The items grid follows the current invoice through showInvoiceItems.
    new quorin::data::CurrentRowFollower(&dmQuorin->cds(QStringLiteral("cdsConsNf")), [this] { showInvoiceItems(); },
                                         this);
    // The details memo shows OBS1 of the current history row and is emptied while the history list
    // is closed or has no rows.
    new quorin::data::CurrentRowFollower(cdsConsHist, [this] {
        DBMmHistorico->setPlainText(cdsConsHist->isActive() && !cdsConsHist->isEmpty()
                                        ? cdsConsHist->fieldByName(QStringLiteral("OBS1"))->asString()
                                        : QString());
    }, this);
    // A period or a price filter changed after its search: what that search listed goes.
    const auto keys = [this](const QList<QWidget *> &fields, quorin::data::DataSet *found) {
        return new quorin::SearchKeys(fields, [found] { found->close(); }, this);
    };
    // The history period, the invoice period and the four price fields each close only their own
    // list.
    m_historyKeys = keys({dtInicial, dtFinal}, cdsConsHist);
    m_invoiceKeys = keys({dtPedInicial, dtPedFinal}, &dmQuorin->cds(QStringLiteral("cdsConsNf")));
    m_priceKeys = keys({dbedtCodTab, DBLkpCBxTabela, edtDescProd, chkEstoque}, &dmQuorin->cds(QStringLiteral("cdsConsPreco")));
    // textEdited fires only on user typing, not on setText, so upper-casing here does not call
    // itself again; the cursor is put back since setText moves it to the end.
    connect(DBEdtNomeContato, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = DBEdtNomeContato->cursorPosition();
        DBEdtNomeContato->setText(text.toUpper());
        DBEdtNomeContato->setCursorPosition(at);
    });
}

Tfrm_agenda_det::~Tfrm_agenda_det() = default;

// Runs the timer from zero each time the dialog shows, so EdtTempo tells the length of this
// contact.
void Tfrm_agenda_det::FormShow()
{
    m_seconds = 0;
    EdtTempo->setText(QStringLiteral("00:00:00"));
    Timer1->start();
    const QDate today = quorin::Clock::today();
    // The next-contact date starts a day before today.
    DtTmPckrProxContato->setDate(today.addDays(-1));
    // Both periods cover the current month: from day 1 to the day before the first of next month,
    // so in a 30-day month from day 1 to day 30.
    const QDate first(today.year(), today.month(), 1);
    for (QDateEdit *start : {dtInicial, dtPedInicial})
        start->setDate(first);
    for (QDateEdit *end : {dtFinal, dtPedFinal})
        end->setDate(first.addMonths(1).addDays(-1));
    try {
        // The number is taken before anything loads; when this fails, the error is shown and
        // nothing of the customer is read.
        m_number = takeContactNumber(dmQuorin->SQLCntBanco().database());
    } catch (const std::exception &e) {
        quorin::showError(quorin::errorText(e));
        failLoading();
        return;
    }
    try {
        // load informs about a missing customer itself before throwing AbortError, so no message
        // is added here; any other exception also closes the dialog without one.
        load();
    } catch (const std::exception &) {
        failLoading();
    }
}

void Tfrm_agenda_det::closeEvent(QCloseEvent *event)
{
    // Only a contact under recording asks for confirmation; refusing keeps the dialog open and
    // sends the focus to the finish button.
    if (m_recording && !quorin::confirm(QStringLiteral("Você tem certeza que deseja Cancelar o Atendimento?"))) {
        event->ignore();
        BitBtn1->setFocus();
        return;
    }
    // The contact number stays used, as for any contact not finished.
    m_recording = false;
    Timer1->stop();
    QuorinWindow::closeEvent(event);
}

// accept and reject both end here, so every way out of the dialog closes the shared lists.
void Tfrm_agenda_det::done(int result)
{
    releaseSharedLists();
    QuorinWindow::done(result);
}

void Tfrm_agenda_det::releaseSharedLists()
{
    for (const char *name : {"cdsConsNf", "cdsConsItensNf", "cdsFichaFinan", "cdsConsPreco"})
        dmQuorin->cds(QString::fromLatin1(name)).close();
}

// The reject is queued so the dialog closes after FormShow has returned rather than while it is
// being shown; the finish button stays disabled until then.
void Tfrm_agenda_det::failLoading()
{
    Timer1->stop();
    BitBtn1->setEnabled(false);
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// With no agenda window, customer 0 is read. An empty result informs and throws AbortError,
// leaving m_recording false so closing asks nothing.
void Tfrm_agenda_det::load()
{
    // Whatever an earlier window left in the shared lists is not this customer's.
    releaseSharedLists();
    const int customer = frm_agenda ? frm_agenda->CodClienteSelecionado() : 0;
    cdsConsClie->close();
    cdsConsClie->paramByName(QStringLiteral("COD_CLIE")).setAsInteger(customer);
    cdsConsClie->open();
    if (cdsConsClie->isEmpty()) {
        inform(QStringLiteral("Nenhum registro encontrado !"));
        throw quorin::AbortError();
    }
    for (const CustomerValue &value : CustomerValues) {
        quorin::data::Field *field = cdsConsClie->fieldByName(QString::fromLatin1(value.column));
        // The mask is set before reading displayText, so only VLR_ULT_COMPRA shows formatted.
        if (value.format)
            field->setDisplayFormat(QString::fromLatin1(value.format));
        m_customer.value(QString::fromLatin1(value.column))->setText(field->displayText());
    }

    DBLkpCBxTabela->setListSource(&dmQuorin->sds(QStringLiteral("sdsTabelaVenda")),
                                  QStringLiteral("COD_TABELA_VENDA"), QStringLiteral("DES_NOM"));
    dbedtCodTab->clear();
    auto &receivables = dmQuorin->cds(QStringLiteral("cdsFichaFinan"));
    receivables.close();
    // The company parameter is the constant 1, as in every shared query here.
    chainParams(receivables).paramByName(QStringLiteral("EMP")).setAsInteger(1);
    chainParams(receivables).paramByName(QStringLiteral("CODCLIE")).setAsInteger(customer);
    receivables.open();

    loadLastContact(*cdsUltAten, customer);
    // With no earlier contact, the group title and memo keep what they already hold.
    if (!cdsUltAten->isEmpty()) {
        grpUltimoAtendimento->setTitle(QStringLiteral("  Detalhes do Último Atendimento:  ") +
                                       cdsUltAten->fieldByName(QStringLiteral("DATA"))->asString() +
                                       QStringLiteral("  ") + cdsUltAten->fieldByName(QStringLiteral("HORA"))->asString() +
                                       QStringLiteral("  "));
        DBMmUltAtend->setPlainText(cdsUltAten->fieldByName(QStringLiteral("OBS1"))->asString());
    }
    const QDateTime now = quorin::Clock::now();
    m_day = now.date();
    // Milliseconds are dropped, so the stored start time holds whole seconds, as the finish time
    // does.
    m_time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    edtDtAgenda->setText(quorin::br::date(m_day));
    edtHoraAgenda->setText(quorin::br::time(m_time));
    DBEdtCodAgenda->setText(QString::number(m_number));
    DBEdtNomeContato->setText(cdsConsClie->fieldByName(QStringLiteral("NOM_CONTATO"))->asString());
    // From here a close asks for confirmation and BitBtn1Click may write the contact.
    m_recording = true;
}

void Tfrm_agenda_det::Timer1Timer()
{
    ++m_seconds;
    // 3725 seconds show as "01:02:05"; QTime::addSecs wraps at a day, so the display goes back to
    // 00:00:00 after 24 hours.
    EdtTempo->setText(QTime(0, 0).addSecs(m_seconds).toString(QStringLiteral("hh:mm:ss")));
}

// Counts the characters of DBMmObs only, although both memos call it; QString::size counts UTF-16
// units.
void Tfrm_agenda_det::DBMmObsChange()
{
    lblCaracteres->setText(QString::number(DBMmObs->toPlainText().size()));
}

// Builds the contact from the loaded customer, the start day and time kept by load, and the typed
// fields.
void Tfrm_agenda_det::BitBtn1Click()
{
    ContactEntry entry;
    entry.number = m_number;
    entry.customer = cdsConsClie->fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger();
    entry.seller = cdsConsClie->fieldByName(QStringLiteral("COD_VENDEDOR"))->value();
    entry.day = m_day;
    entry.time = m_time;
    entry.contactName = DBEdtNomeContato->text();
    // A checked reason gives its code by button id; with none checked the reason is empty and left
    // to contactEntryProblem.
    entry.reason = reasons->checkedId() >= 0 ? Reasons.at(reasons->checkedId()) : QString();
    entry.details = DBMmObs->toPlainText();
    entry.nextContact = DtTmPckrProxContato->date();
    // A non-empty text from contactEntryProblem goes to mensagem_aborta before anything is
    // written.
    const QString problem = contactEntryProblem(entry, quorin::Clock::today());
    if (!problem.isEmpty())
        mensagem_aborta(problem);
    const QTime now = quorin::Clock::now().time();
    // The finish time is taken only after the entry passes the check, with milliseconds dropped.
    entry.finished = QTime(now.hour(), now.minute(), now.second());
    recordContact(dmQuorin->SQLCntBanco().database(), entry);
    // Cleared once the record is written, so the cancel question no longer applies.
    m_recording = false;
    releaseSharedLists();
    // The agenda list runs its last filter again so it reflects the contact just recorded.
    if (frm_agenda)
        frm_agenda->refreshList();
    Timer1->stop();
    accept();
}

void Tfrm_agenda_det::SpdBttnConsHisClick()
{
    // A failure puts the focus back on the period start; searched is called only after the list
    // opened.
    quietly(dtInicial, [this] {
        cdsConsHist->close();
        // The customer comes from the loaded header, not from the agenda's current row, which may
        // have moved.
        cdsConsHist->paramByName(QStringLiteral("COD_CLIE")).setAsInteger(
            cdsConsClie->fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger());
        cdsConsHist->paramByName(QStringLiteral("DT_INICIAL")).setAsDate(dtInicial->date());
        cdsConsHist->paramByName(QStringLiteral("DT_FINAL")).setAsDate(dtFinal->date());
        cdsConsHist->open();
        m_historyKeys->searched();
        // An empty history still counts as a search; only the message tells the user.
        if (cdsConsHist->isEmpty())
            inform(QStringLiteral("Cliente sem histórico de contato !"));
    });
}

void Tfrm_agenda_det::SpdBttnPedidoClick()
{
    // Same pattern as the history search, on the shared invoice list with company 1 and the
    // customer's code.
    quietly(dtPedInicial, [this] {
        auto &invoices = dmQuorin->cds(QStringLiteral("cdsConsNf"));
        invoices.close();
        auto &p = chainParams(invoices);
        p.paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
        p.paramByName(QStringLiteral("COD_CLIENTE")).setAsInteger(
            cdsConsClie->fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger());
        p.paramByName(QStringLiteral("DAT_INICIAL")).setAsDate(dtPedInicial->date());
        p.paramByName(QStringLiteral("DAT_FINAL")).setAsDate(dtPedFinal->date());
        invoices.open();
        m_invoiceKeys->searched();
        if (invoices.isEmpty())
            inform(QStringLiteral("Nota Fiscal não encontrado !"));
    });
}

// Items are closed first, so a closed or empty invoice list never shows the items of an earlier
// invoice.
void Tfrm_agenda_det::showInvoiceItems()
{
    auto &invoices = dmQuorin->cds(QStringLiteral("cdsConsNf"));
    auto &items = dmQuorin->cds(QStringLiteral("cdsConsItensNf"));
    items.close();
    if (!invoices.isActive() || invoices.isEmpty())
        return;
    // The items of one invoice are found by its number and series; the captured references live
    // through this call, since quietly runs the lambda before returning.
    quietly(grdNotas, [&invoices, &items] {
        chainParams(items).paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
        chainParams(items).paramByName(QStringLiteral("COD_NF")).setAsInteger(
            invoices.fieldByName(QStringLiteral("COD_NOTA_FISCAL"))->asInteger());
        chainParams(items).paramByName(QStringLiteral("COD_SERIE")).setAsString(
            invoices.fieldByName(QStringLiteral("COD_SERIE"))->asString());
        items.open();
    });
}

// A failure puts the focus back on the table code.
void Tfrm_agenda_det::spbConsultarClick()
{
    quietly(dbedtCodTab, [this] {
        auto &prices = dmQuorin->cds(QStringLiteral("cdsConsPreco"));
        prices.close();
        chainParams(prices).paramByName(QStringLiteral("COD_TAB")).setAsInteger(
            quorin::data::convert::toInt(dbedtCodTab->text()));
        // The description is sent upper-cased.
        chainParams(prices).paramByName(QStringLiteral("DESC_PROD")).setAsString(edtDescProd->text().toUpper());
        // Checked sends 0 for only stock above zero; unchecked sends -1.
        chainParams(prices).paramByName(QStringLiteral("QTD")).setAsInteger(chkEstoque->isChecked() ? 0 : -1);
        prices.open();
        m_priceKeys->searched();
        if (prices.isEmpty())
            inform(QStringLiteral("Não foi encontrado nenhum dado para a pesquisa !"));
    });
}
