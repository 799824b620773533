/*
 * Lists a seller's customers by one of six filters and opens a contact for the chosen customer.
 * Each filter box's search button calls runFilter, which loads cdsConsClie through loadAgendaList
 * for the seller that FormShow looked up; before FormShow finds a seller, every search ends with
 * nothing loaded. A CurrentRowFollower keeps m_selected on the current customer, and openContact,
 * showLastContact and refreshList use it. The date, day-count and state filters each have a
 * SearchKeys over their fields, which is told when a search ran and calls dropList for that
 * filter.
 */
#include "commercial/operations/unt_agenda.h"

#include "commercial/operations/OperationsUi.h"
#include "commercial/operations/unt_agenda_det.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBGrid.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "shell/U_Acesso.h"
#include "shell/unt_auxiliar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace quorin::commercial;
using namespace quorin::commercial::ui;
using quorin::data::DBGrid;

// The window's global pointer, null until set, which registerOperationsWindows passes to the menu.
Tfrm_agenda *frm_agenda = nullptr;

namespace {

struct ListColumn {
    const char *field;
    const char *title;
    int width; // -1: the grid's own
};

// Grid columns in display order, each with its field name, title and width.
const ListColumn ListColumns[] = {
    {"COD_CLIENTE", "Cód.", 50},
    {"COD_CNPJ_CIC", "CNPJ/CPF", 105},
    {"NOM_RAZAO_SOCIAL", "Razão Social", -1},
    {"DATA_ULT_CONTATO", "Data Últ. Contato", -1},
    {"DATA_PROX_CONTATO", "Data Próx. Contato", -1},
    {"NOM_FANTASIA", "Fantasia", 180},
    {"NOM_CONTATO", "Nome do Contato", 110},
    {"DES_FONE", "Telefone", 72},
    {"DES_CELULAR", "Celular", 72},
    {"CIDADE", "Cidade", 180},
    {"COD_UF", "UF", -1},
    {"DAT_CADASTRO", "Data Cadastro", -1},
    {"DAT_ULT_COMPRA", "Data Últ. Compra", -1},
    {"VLR_ULT_COMPRA", "Vlr. Últ. Compra", 80},
};

// The editable state combo's items; the state filter receives cbUF->currentText(), so typed text
// is used as well as a chosen item.
const char *const States[] = {"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
                              "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

Tfrm_agenda::Tfrm_agenda(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_agenda"));
    setWindowTitle(QStringLiteral("Iniciar atendimento"));
    resize(1180, 640);
    const auto connection = dmQuorin->connection();
    // The list is created with no query text, since loadAgendaList fills it for each filter.
    // cdsUltAten uses lastContactSql and is reread per customer.
    cdsConsClie = named(new quorin::data::SimpleDataSet(connection, QString(), this), QStringLiteral("cdsConsClie"));
    cdsUltAten = named(new quorin::data::SimpleDataSet(connection, lastContactSql(), this), QStringLiteral("cdsUltAten"));
    // VLR_ULT_COMPRA gets grouped digits and two decimals, but only when the list has that field.
    cdsConsClie->setFieldSetup([](quorin::data::DataSet &list) {
        if (quorin::data::Field *value = list.findField(QStringLiteral("VLR_ULT_COMPRA")))
            value->setDisplayFormat(QStringLiteral("##,#0.00"));
    });

    lblUsu = named(new QLabel(this), QStringLiteral("lblUsu"));
    lblVend = named(new QLabel(this), QStringLiteral("lblVend"));

    auto *filters = new QGridLayout();
    // Each box goes into the next column of the filter row and into filterBoxes. runFilter
    // compares a box's position there with the filter's value to highlight it. The lambda returns
    // the box's inner grid.
    const auto box = [&](const char *caption, int column) {
        auto *group = new QGroupBox(QString::fromUtf8(caption), this);
        filterBoxes << group;
        filters->addWidget(group, 0, column);
        return new QGridLayout(group);
    };
    // A box's button is made after its fields, so that Tab goes through them as they
    // stand on the screen.
    const auto search = [&](const char *button, QPushButton *&target) {
        // The button's parent is the newest box, so search must run right after the box it belongs
        // to.
        target = named(new quorin::BitmapButton(QStringLiteral("Buscar"), filterBoxes.last()),
                       QString::fromLatin1(button));
        return target;
    };
    QGridLayout *period = box("  Buscar por data do próximo contato  ", 0);
    // Like the buttons, these pickers belong to the newest box, the period one.
    dtInicial = quorin::datePicker(QStringLiteral("dtInicial"), filterBoxes.last());
    dtFinal = quorin::datePicker(QStringLiteral("dtFinal"), filterBoxes.last());
    period->addWidget(new QLabel(QStringLiteral("Data Inicial"), filterBoxes.last()), 0, 0);
    period->addWidget(new QLabel(QStringLiteral("Data Final"), filterBoxes.last()), 0, 1);
    period->addWidget(dtInicial, 1, 0);
    period->addWidget(dtFinal, 1, 1);
    period->addWidget(search("spbConsulta", spbConsulta), 1, 2);
    box("  Todos os clientes da carteira  ", 1)->addWidget(search("spbTodos", spbTodos), 1, 0);
    box("  Clientes sem venda  ", 2)->addWidget(search("spbSemVenda", spbSemVenda), 1, 0);
    box("  Clientes com venda  ", 3)->addWidget(search("spbComVenda", spbComVenda), 1, 0);
    QGridLayout *days = box("  Clientes sem venda  ", 4);
    // The day count starts at 30.
    edtQtdDias = named(new QLineEdit(QStringLiteral("30"), filterBoxes.last()), QStringLiteral("edtQtdDias"));
    // Five digits: today less that many days is still a day the database keeps.
    quorin::acceptWholeNumberTyping(edtQtdDias, 5);
    days->addWidget(new QLabel(QStringLiteral("A mais de:"), filterBoxes.last()), 0, 0);
    days->addWidget(edtQtdDias, 1, 0);
    days->addWidget(search("spbSemVendaDias", spbSemVendaDias), 1, 1);
    QGridLayout *state = box("  Clientes por estado  ", 5);
    cbUF = named(new QComboBox(filterBoxes.last()), QStringLiteral("cbUF"));
    cbUF->setEditable(true);
    for (const char *uf : States)
        cbUF->addItem(QString::fromLatin1(uf));
    state->addWidget(cbUF, 1, 0);
    state->addWidget(search("spbUF", spbUF), 1, 1);

    DBGrdClientes = named(new DBGrid(this), QStringLiteral("DBGrdClientes"));
    DBGrdClientes->setDataSet(cdsConsClie);
    for (const ListColumn &column : ListColumns)
        DBGrdClientes->addColumn(QString::fromLatin1(column.field), QString::fromUtf8(column.title), column.width);
    DBGrdClientes->setOptions(DBGrid::Titles | DBGrid::Indicator | DBGrid::ColLines | DBGrid::RowLines |
                              DBGrid::RowSelect);
    // Rows whose last contact date is today are drawn in red, as the legend says. A list without
    // DATA_ULT_CONTATO draws every row black.
    DBGrdClientes->setCellStyle([](const quorin::data::DataSet &list, int row, const quorin::data::Field *) {
        const quorin::data::Field *last = list.findField(QStringLiteral("DATA_ULT_CONTATO"));
        const bool today = last && list.valueAt(row, last->index()).toDate() == quorin::Clock::today();
        return quorin::data::CellStyle{today ? QColor(Qt::red) : QColor(Qt::black), QColor()};
    });
    DBGrdClientes->setHint(QStringLiteral("Dê um click duplo no cliente para iniciar o atendimento\n\n"
                                          "[ENTER] Mostra o último atendimento."));
    // Lets eventFilter catch Return and Enter on the grid.
    DBGrdClientes->installEventFilter(this);

    lblQtdReg = named(new QLabel(this), QStringLiteral("lblQtdReg"));
    auto *legend = new QLabel(QStringLiteral("Clientes já atendidos no dia."), this);
    legend->setStyleSheet(QStringLiteral("color: red"));
    btnIniAtendimenot = named(new quorin::BitmapButton(QStringLiteral("Iniciar Atendimento"), this),
                              QStringLiteral("btnIniAtendimenot"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);

    auto *top = new QHBoxLayout();
    top->addWidget(lblUsu);
    top->addWidget(lblVend);
    top->addStretch();
    auto *bottom = new QHBoxLayout();
    bottom->addWidget(legend);
    bottom->addWidget(lblQtdReg);
    bottom->addStretch();
    bottom->addWidget(btnIniAtendimenot);
    bottom->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(filters);
    main->addWidget(DBGrdClientes, 1);
    main->addLayout(bottom);

    // Each pair must match the box its button sits in, because runFilter highlights the box at the
    // filter's value.
    const std::pair<QPushButton *, AgendaFilter> buttons[] = {
        {spbConsulta, AgendaFilter::NextContactBetween}, {spbTodos, AgendaFilter::All},
        {spbSemVenda, AgendaFilter::WithoutSale},        {spbComVenda, AgendaFilter::WithSale},
        {spbSemVendaDias, AgendaFilter::WithoutSaleForDays}, {spbUF, AgendaFilter::State}};
    for (const auto &[button, filter] : buttons)
        connect(button, &QPushButton::clicked, this, quorin::guarded([this, f = filter] { runFilter(f); }));
    // The follower calls selectCurrent when the current row changes. The direct call turns the
    // start button off before any list exists.
    new quorin::data::CurrentRowFollower(cdsConsClie, [this] { selectCurrent(); }, this);
    selectCurrent();
    const std::pair<AgendaFilter, QList<QWidget *>> keys[] = {{AgendaFilter::NextContactBetween, {dtInicial, dtFinal}},
                                                              {AgendaFilter::WithoutSaleForDays, {edtQtdDias}},
                                                              {AgendaFilter::State, {cbUF}}};
    // Only these three filters have key fields; m_keys.value gives null for the others.
    for (const auto &[filter, fields] : keys)
        m_keys.insert(int(filter), new quorin::SearchKeys(fields, [this, f = filter] { dropList(f); }, this));
    connect(DBGrdClientes, &QAbstractItemView::doubleClicked, this, quorin::guarded([this] { openContact(); }));
    // A title click reorders the list by that column; the next search drops the index again.
    connect(DBGrdClientes, &DBGrid::titleClicked, this,
            [this](int column) { ordena_por_coluna(DBGrdClientes, column, cdsConsClie); });
    connect(btnIniAtendimenot, &QPushButton::clicked, this, quorin::guarded([this] { openContact(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

Tfrm_agenda::~Tfrm_agenda() = default;

void Tfrm_agenda::FormShow()
{
    lblUsu->setText(QStringLiteral("Usuário: %1 - %2").arg(ControleAcesso->CodUsuario).arg(ControleAcesso->NomeUsuario));
    // The seller is looked up by the logged user's code. With none, the label shows empty values
    // and runFilter ends every search.
    m_seller = sellerOfUser(dmQuorin->SQLCntBanco().database(), ControleAcesso->CodUsuario);
    lblVend->setText(m_seller ? QStringLiteral("Vendedor: %1 - %2").arg(m_seller->code).arg(m_seller->name)
                              : QStringLiteral("Vendedor:  - "));
    // Both ends of the period start at today.
    dtInicial->setDate(quorin::Clock::today());
    dtFinal->setDate(quorin::Clock::today());
}

void Tfrm_agenda::runFilter(AgendaFilter filter)
{
    formata_titulos_grid(DBGrdClientes);
    // The box whose position equals the filter's value is set bold and underlined, and the rest
    // plain; a filter of value 1 marks the second box.
    for (int i = 0; i < filterBoxes.size(); ++i) {
        QFont font = filterBoxes.at(i)->font();
        font.setBold(i == int(filter));
        font.setUnderline(i == int(filter));
        filterBoxes.at(i)->setFont(font);
    }
    // Kept before the checks, so refreshList and dropList refer to this filter even when this
    // search loads nothing.
    m_lastFilter = filter;
    try {
        // With no seller, or an empty day count for the days filter, the search ends here with
        // nothing loaded.
        if (!m_seller)
            throw quorin::AbortError();
        if (filter == AgendaFilter::WithoutSaleForDays && edtQtdDias->text().isEmpty())
            throw quorin::AbortError();
        // Drops any index set on the list, such as one from a title click, before reloading.
        cdsConsClie->setIndexName(QString());
        // The seller, the filter, all four key values and today's date are passed together; each
        // filter uses the keys it needs.
        loadAgendaList(*cdsConsClie, m_seller->code, filter,
                       {dtInicial->date(), dtFinal->date(), edtQtdDias->text().toInt(), cbUF->currentText()},
                       quorin::Clock::today());
    } catch (const std::exception &) {
        // A std::exception from the load closes the list and shows a count of 0. No message
        // appears and the keys are not told a search ran.
        cdsConsClie->close();
        showCount();
        return;
    }
    // Tells this filter's SearchKeys that a search ran; filters without keys skip this.
    if (quorin::SearchKeys *keys = m_keys.value(int(filter)))
        keys->searched();
    // Counted before the message, so that it never stands beside an old count.
    showCount();
    if (cdsConsClie->isEmpty())
        inform(QStringLiteral("Nenhum registro encontrado !"));
}

void Tfrm_agenda::showCount()
{
    // A closed list counts as 0 rows.
    const int rows = cdsConsClie->isActive() ? cdsConsClie->recordCount() : 0;
    lblQtdReg->setText(QStringLiteral("Registros encontrados: %1").arg(rows));
}

void Tfrm_agenda::refreshList()
{
    // There is nothing to refresh before a first search or after the list was closed.
    if (!m_lastFilter || !cdsConsClie->isActive())
        return;
    // The list read again stays on the customer it was on, as a refresh does, and the
    // focus where it was: the button turned off while the list was being read lost it.
    const int customer = m_selected;
    QWidget *focused = focusWidget();
    // The customer was copied first, because reloading moves the current row and selectCurrent
    // overwrites m_selected.
    runFilter(*m_lastFilter);
    // Example: if customer 42 was current, the reloaded list moves back to 42 when it is still
    // there. A value of 0 means none was selected.
    if (customer != 0 && cdsConsClie->isActive())
        cdsConsClie->locate(QStringLiteral("COD_CLIENTE"), customer);
    // Focus goes back only to a widget that is still enabled.
    if (focused && focused->isEnabled())
        focused->setFocus();
}

void Tfrm_agenda::dropList(AgendaFilter filter)
{
    // Only the list of the filter whose keys changed is closed; editing another filter's keys
    // leaves the shown list alone.
    if (m_lastFilter != filter || !cdsConsClie->isActive())
        return;
    cdsConsClie->close();
    showCount();
}

void Tfrm_agenda::selectCurrent()
{
    // 0 stands for no customer, and the start button is enabled only for a real code.
    m_selected = 0;
    if (cdsConsClie->isActive() && !cdsConsClie->isEmpty())
        m_selected = cdsConsClie->fieldByName(QStringLiteral("COD_CLIENTE"))->asInteger();
    btnIniAtendimenot->setEnabled(m_selected != 0);
}

void Tfrm_agenda::showLastContact()
{
    if (m_selected == 0)
        return;
    // The last contact is read again on each request, for the current customer.
    loadLastContact(*cdsUltAten, m_selected);
    const auto text = [this](const char *field) {
        return cdsConsClie->fieldByName(QString::fromLatin1(field))->asString();
    };
    // The name and notes come from the list's current row, and the contact details from
    // cdsUltAten.
    QString message = QStringLiteral("Observações do cliente: ") + text("NOM_RAZAO_SOCIAL") + QStringLiteral("\n\n") +
        text("DES_OBS") + QStringLiteral("\n\n") + text("OBSERVACAO") + QStringLiteral("\n\n") +
        QStringLiteral("Detalhes do Último Atendimento:\n");
    if (cdsUltAten->isEmpty())
        message += QStringLiteral("Cliente não possui nenhum atendimento efetuado.");
    else
        message += QStringLiteral("Data: ") + cdsUltAten->fieldByName(QStringLiteral("DATA"))->asString() +
            QStringLiteral("  Horário: ") + cdsUltAten->fieldByName(QStringLiteral("HORA"))->asString() +
            QStringLiteral("\n\n") + cdsUltAten->fieldByName(QStringLiteral("OBS1"))->asString();
    inform(message);
}

void Tfrm_agenda::openContact()
{
    if (m_selected == 0)
        return;
    // A std::exception from creating or running the dialog is caught, so the agenda stays open.
    // The dialog is then deleted and the global pointer reset.
    try {
        frm_agenda_det = new Tfrm_agenda_det();
        quorin::DialogService::current().execModal(frm_agenda_det);
    } catch (const std::exception &) {
    }
    delete frm_agenda_det;
    frm_agenda_det = nullptr;
}

bool Tfrm_agenda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrdClientes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter on the grid shows the last contact and is consumed, so the grid does not
        // handle the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quorin::runGuarded([this] { showLastContact(); });
            return true;
        }
    }
    // Every other event goes to the base class's filter.
    return QuorinWindow::eventFilter(watched, event);
}
