/*
 * Works on one RHP at a time across two tabs. The first tab lists the RHP's orders that are
 * waiting for a lot number and those already numbered; a double-click numbers the lot of the
 * current waiting order. The second tab lists the RHP's orders in a correction set whose current
 * row fills read-only labels, and saves a new manufacture date for every listed order, with the
 * expiry shown as derived from that date. Both tabs search through one shared method that reports
 * failure and drops that tab's keys; typing over a searched number drops the lists or disables the
 * action of that tab.
 */
#include "production/windows/unt_gerar_lote.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "production/numbering/OrderNumbering.h"
#include "production/numbering/OrderNumbers.h"
#include "production/orders/ProductionOrder.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "shell/unt_auxiliar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

quorin::production::Tfrm_gerar_lote *frm_gerar_lote = nullptr;

namespace quorin::production {

namespace {
// The three lists belong to the production data module and are looked up by name on every call.
data::ClientDataSet &waiting() { return dmProducao->cds(QStringLiteral("cdsGerarLote")); }
data::ClientDataSet &numbered() { return dmProducao->cds(QStringLiteral("cdsLoteGerado")); }
data::ClientDataSet &correction() { return dmProducao->cds(QStringLiteral("cdsAltData")); }

// The correction tab's labels: field and caption.
const QVector<QPair<QString, QString>> &correctionFields()
{
    // Each field name serves as its label's key in shown and as the suffix of the label's object
    // name; a name that matches no column of the correction list leaves its label blank.
    static const QVector<QPair<QString, QString>> fields = {
        {"COD_PROD_ACAB", "Cód. Produto:"}, {"DES_PRODUTO", "Descrição:"},
        {"COD_PROD_FORN", "Cód. Referência:"}, {"QTD_PRODUCAO", "Quantidade:"},
        {"STATUS", "Status:"}, {"COD_PP", "Número PP:"},
        {"COD_RHP", "Número RHP:"}, {"DATA_PRODUCAO", "Data Produção:"},
        {"DATA_FABRICACAO", "Data Fabricação:"}, {"DATA_VENCIMENTO", "Data Vencimento:"},
    };
    return fields;
}

BitmapButton *closeButton(QWidget *parent, QDialog *window)
{
    // Built once per tab; each button closes the whole window by rejecting it, not just its page.
    auto *button = named(new BitmapButton(QStringLiteral("&Sair"), parent, BitmapButton::Cancel), QString());
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::reject);
    return button;
}
} // namespace

Tfrm_gerar_lote::Tfrm_gerar_lote(QWidget *parent) : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_gerar_lote"));
    setWindowTitle(QStringLiteral("Gerar Lote / Alterar data de fabricação e vencimento."));
    resize(980, 600);
    auto *tabs = named(new QTabWidget(this), QStringLiteral("PageControl1"));

    // Tab 1: lot numbering.
    auto *lotPage = new QWidget;
    tabs->addTab(lotPage, QStringLiteral("Gerar Lote"));
    edtNumRHP = named(new QLineEdit(lotPage), QStringLiteral("edtNumRHP"));
    edtNumRHP->setMaximumWidth(120);
    BtBtnBusca = named(new BitmapButton(QStringLiteral("Buscar"), lotPage), QStringLiteral("BtBtnBusca"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Número RHP:"), lotPage));
    search->addWidget(edtNumRHP);
    search->addWidget(BtBtnBusca);
    search->addStretch();
    auto *upper = new QGroupBox(QStringLiteral("  RHP a ser gerado o número do lote  "), lotPage);
    DBGrid1 = listGrid(QStringLiteral("DBGrid1"), upper, waiting(),
                       {{"COD_PP", "Cód. PP"}, {"DATA_GERACAO_PP", "Data Geração PP"}, {"COD_RHP", "Cód. RHP"},
                        {"DATA_PRODUCAO", "Data RHP"}, {"COD_ORDEM_PROD", "Ordem", false},
                        {"COD_PROD_ACAB", "Cód. Produto"}, {"DES_PRODUTO", "Descrição do Produto"},
                        {"QTD_PRODUCAO", "Qtd."}, {"QTDCX", "Qtd. Cx"}});
    DBGrid1->setToolTip(QStringLiteral("  Dê uma click duplo na RHP que deseja gerar o número do lote."));
    DBGrid1->setEnabled(false);
    (new QVBoxLayout(upper))->addWidget(DBGrid1);
    auto *lower = new QGroupBox(QStringLiteral("  RHP com lote gerado  "), lotPage);
    DBGrid2 = listGrid(QStringLiteral("DBGrid2"), lower, numbered(),
                       {{"DTFAB", "Fab."}, {"DTVENC", "Venc."}, {"COD_LOTE", "Cód. Lote"}, {"COD_PP", "Cód. PP"},
                        {"DATA_GERACAO_PP", "Data Geração PP"}, {"COD_RHP", "Cód. RHP"},
                        {"DATA_PRODUCAO", "Data Produção"}, {"COD_PROD_ACAB", "Cód. Produto"},
                        {"DES_PRODUTO", "Descrição do Produto"}, {"QTD_PRODUCAO", "Qtd."},
                        {"DATA_FABRICACAO", "Data Fabricação"}, {"DATA_VENCIMENTO", "Data Vencimento"},
                        {"QTDCX", "Qtd. Cx"}});
    // The lot and date columns of the numbered grid are drawn in red and marked; other columns,
    // and a cell with no field, keep the default colours.
    DBGrid2->setCellStyle([](const data::DataSet &, int, const data::Field *field) {
        static const QStringList red = {"DTFAB", "DTVENC", "COD_LOTE", "DATA_FABRICACAO", "DATA_VENCIMENTO"};
        const bool marked = field && red.contains(field->fieldName());
        return data::CellStyle{marked ? QColor(Qt::red) : QColor(), QColor(), marked};
    });
    (new QVBoxLayout(lower))->addWidget(DBGrid2);
    auto *lotLayout = new QVBoxLayout(lotPage);
    lotLayout->addLayout(search);
    lotLayout->addWidget(upper, 1);
    lotLayout->addWidget(lower, 1);
    auto *lotPanel = new QHBoxLayout;
    lotPanel->addStretch();
    lotPanel->addWidget(closeButton(lotPage, this));
    lotLayout->addLayout(lotPanel);

    // Tab 2: date correction.
    auto *datePage = new QWidget;
    tabs->addTab(datePage, QStringLiteral("Corrigir Data Fab./Venc."));
    edtNumRHP2 = named(new QLineEdit(datePage), QStringLiteral("edtNumRHP2"));
    edtNumRHP2->setMaximumWidth(120);
    BtBtnBusca2 = named(new BitmapButton(QStringLiteral("Buscar"), datePage), QStringLiteral("BtBtnBusca2"));
    auto *search2 = new QHBoxLayout;
    search2->addWidget(new QLabel(QStringLiteral("Número RHP:"), datePage));
    search2->addWidget(edtNumRHP2);
    search2->addWidget(BtBtnBusca2);
    search2->addStretch();
    auto *data = new QGroupBox(
        QStringLiteral("  Dados da RHP a ser alterada a data de fabricação e vencimento  "), datePage);
    auto *form = new QFormLayout(data);
    // Creates one label per correction field, kept in shown by field name, so showDates can fill
    // every label from the current row without per-label code.
    for (const auto &[field, caption] : correctionFields()) {
        auto *label = named(new QLabel(data), QStringLiteral("DBText_") + field);
        shown.insert(field, label);
        form->addRow(caption, label);
    }
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), datePage);
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), datePage);
    // The expiry picker is display only; its date is set by showExpiry from the manufacture date.
    DateTimePicker2->setEnabled(false);
    btnSalvar = named(new BitmapButton(QStringLiteral("&Gravar movimentação"), datePage), QStringLiteral("btnSalvar"));
    // Save stays off until DateTimePicker1Exit checks a date for a listed RHP.
    btnSalvar->setEnabled(false);
    auto *dates = new QFormLayout;
    dates->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    dates->addRow(QStringLiteral("Nova Data Fabricação:"), DateTimePicker1);
    dates->addRow(QStringLiteral("Nova Data Vencimento:"), DateTimePicker2);
    auto *dateLayout = new QVBoxLayout(datePage);
    dateLayout->addLayout(search2);
    dateLayout->addWidget(data);
    dateLayout->addLayout(dates);
    dateLayout->addStretch();
    auto *datePanel = new QHBoxLayout;
    datePanel->addWidget(btnSalvar);
    datePanel->addStretch();
    datePanel->addWidget(closeButton(datePage, this));
    dateLayout->addLayout(datePanel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    connect(BtBtnBusca, &QPushButton::clicked, this, guarded([this] { BtBtnBuscaClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this] { DBGrid1DblClick(); }));
    connect(BtBtnBusca2, &QPushButton::clicked, this, guarded([this] { BtBtnBusca2Click(); }));
    connect(DateTimePicker1, &QDateEdit::editingFinished, this, guarded([this] { DateTimePicker1Exit(); }));
    // The expiry follows the manufacture date as it is typed or picked; the date is
    // checked when the field is left.
    const auto showExpiry = [this] { DateTimePicker2->setDate(expiryDate(DateTimePicker1->date())); };
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, showExpiry);
    showExpiry();
    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { btnSalvarClick(); }));
    closeOnFinish(this, {&waiting(), &numbered(), &correction()});

    // An RHP number typed over after a search drops the lists that a double-click or a
    // save would act on; the correction's labels show the listed row, or nothing.
    m_lotKeys = searchedBy(edtNumRHP, {&waiting(), &numbered()}, {DBGrid1}, this);
    m_dateKeys = searchedBy(edtNumRHP2, {&correction()}, {btnSalvar}, this);
    // Row changes in the correction list refresh the labels through showDates.
    new data::CurrentRowFollower(&correction(), [this] { showDates(); }, this);
}

void Tfrm_gerar_lote::FormShow()
{
    // Runs this stored procedure every time the window is shown, before any search; its result is
    // not read here.
    dmProducao->storedProc(QStringLiteral("spAtuNumLote")).execProc();
}

// Shared by both tabs: list receives the trimmed number and reopens that tab's data sets. An empty
// field is refused and focus returns to it. If an exception is thrown, the tab's keys are dropped,
// a warning is shown, the field is cleared, and false is returned; keys->searched() runs only
// after listing succeeds. A failed search on the correction tab, for example, returns false, so
// BtBtnBusca2Click skips setting today's date.
bool Tfrm_gerar_lote::search(QLineEdit *field, SearchKeys *keys, const std::function<void(const QString &)> &list)
{
    if (field->text().isEmpty()) {
        showInformation(QStringLiteral("É necessario que o número da RHP esteja preenchido ..."));
        field->setFocus();
        return false;
    }
    try {
        list(field->text().trimmed());
    } catch (const std::exception &) {
        keys->drop();
        showWarning(QStringLiteral("Número da RHP inválido: ") + field->text().trimmed());
        field->clear();
        field->setFocus();
        return false;
    }
    keys->searched();
    return true;
}

void Tfrm_gerar_lote::listLots(const QString &rhp)
{
    // Both lists filter by the same trimmed RHP code, and the waiting grid is enabled only when it
    // has rows to double-click.
    reopenList(QStringLiteral("GerarLote"), QStringLiteral("COD_RHP"), rhp);
    reopenList(QStringLiteral("LoteGerado"), QStringLiteral("COD_RHP"), rhp);
    DBGrid1->setEnabled(!waiting().isEmpty());
}

void Tfrm_gerar_lote::BtBtnBuscaClick()
{
    search(edtNumRHP, m_lotKeys, [this](const QString &rhp) { listLots(rhp); });
}

void Tfrm_gerar_lote::DBGrid1DblClick()
{
    if (!waiting().isActive() || waiting().isEmpty())
        return;
    if (!confirm(QStringLiteral("Você tem certeza que deseja gerar o Lote ?"))) {
        showInformation(QStringLiteral("Operação cancelada"));
        return;
    }
    // Unlike the key built at the RHP step, this key carries the RHP code, read from the current
    // waiting row along with its order, plan and product.
    const OrderKey key{waiting().fieldByName(QStringLiteral("COD_ORDEM_PROD"))->asString(),
                       waiting().fieldByName(QStringLiteral("COD_PP"))->asString(),
                       waiting().fieldByName(QStringLiteral("COD_RHP"))->asString(),
                       waiting().fieldByName(QStringLiteral("COD_PROD_ACAB"))->asInteger()};
    const OrderNumbering numbering = moduleNumbering();
    try {
        // A StaleStepError becomes a warning and the lists still reload; any other exception skips
        // the reload and reaches the guarded wrapper.
        numbering.numberLot(key);
        showInformation(QStringLiteral("Número do LOTE gravado com sucesso"));
    } catch (const StaleStepError &e) {
        showWarning(e.text());
    }
    listLots(edtNumRHP->text().trimmed());
}

void Tfrm_gerar_lote::showDates()
{
    // With no open list or no rows, every label is cleared, and a field missing from the list also
    // leaves its label blank. Date fields are formatted by br::date; other fields use their
    // display text.
    const bool any = correction().isActive() && !correction().isEmpty();
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        const data::Field *field = any ? correction().fieldByName(it.key()) : nullptr;
        it.value()->setText(field ? (field->dataType() == data::FieldType::Date ? br::date(field->asDate())
                                                                                 : field->displayText())
                                  : QString());
    }
}

void Tfrm_gerar_lote::BtBtnBusca2Click()
{
    // Save is disabled first, so after every new search the date must be checked again before
    // saving.
    btnSalvar->setEnabled(false);
    if (!search(edtNumRHP2, m_dateKeys, [](const QString &rhp) {
            reopenList(QStringLiteral("AltData"), QStringLiteral("COD_RHP"), rhp);
        }))
        return;
    // Today is offered as the new manufacture date only when the RHP has rows. Setting the date
    // fires dateChanged, so the expiry picker follows, but it does not fire editingFinished, so
    // save stays off until the field is left.
    if (!correction().isEmpty())
        DateTimePicker1->setDate(Clock::today());
}

// A manufacture date between the RHP's production date and today.
void Tfrm_gerar_lote::DateTimePicker1Exit()
{
    if (!correction().isActive() || correction().isEmpty())
        return;
    const QDate made = DateTimePicker1->date();
    const QDate produced = correction().fieldByName(QStringLiteral("DATA_PRODUCAO"))->asDate();
    // Both bounds are inclusive: with a production date of day 10 and today being day 15, day 9
    // and day 16 fail, while day 10 and day 15 pass. The production date is read from the
    // correction list's current row.
    if (made < produced || made > Clock::today()) {
        // Save is turned off before mensagem_aborta is called, so a rejected date leaves the
        // button disabled.
        btnSalvar->setEnabled(false);
        mensagem_aborta(QStringLiteral("Data Inválida!\n              \n"
                                       "Data de Fabricação não pode ser menor que data de geração da RHP\n"
                                       "Data de Fabricação não pode ser maior que data atual"));
    }
    btnSalvar->setEnabled(true);
}

void Tfrm_gerar_lote::btnSalvarClick()
{
    // Rechecks the manufacture date against the current row before anything is written.
    DateTimePicker1Exit();
    QVector<ListedOrder> rows;
    data::ClientDataSet &list = correction();
    // Collects every listed order of the RHP with its STATUS, not just the current row, so
    // correctDates receives all of them; the loop moves the list's cursor to its end.
    for (list.first(); !list.eof(); list.next()) {
        rows.append({{list.fieldByName(QStringLiteral("COD_ORDEM_PROD"))->asString(),
                      list.fieldByName(QStringLiteral("COD_PP"))->asString(),
                      list.fieldByName(QStringLiteral("COD_RHP"))->asString(),
                      list.fieldByName(QStringLiteral("COD_PROD_ACAB"))->asInteger()},
                     list.fieldByName(QStringLiteral("STATUS"))->asInteger()});
    }
    const OrderNumbering numbering = moduleNumbering();
    // Disabled before the call so a second click cannot resubmit; after a StaleStepError it stays
    // off until the date is checked again.
    btnSalvar->setEnabled(false);
    try {
        numbering.correctDates(rows, DateTimePicker1->date());
    } catch (const StaleStepError &e) {
        showWarning(e.text());
        return;
    }
    showInformation(QStringLiteral("Data de fabricação e vencimento alterada com sucesso"));
    // The labels show the dates now stored: those the next correction replaces.
    reopenList(QStringLiteral("AltData"), QStringLiteral("COD_RHP"), edtNumRHP2->text().trimmed());
}

} // namespace quorin::production
