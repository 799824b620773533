/*
 * Builds the "Balancete - Resumo Geral" window and fills its result statement for the period in
 * the two date pickers. kLines drives both the rows of the statement panel and the report
 * parameters, and each of its edits is kept in m_edits under its object name. A calculation opens
 * the data module's group dataset and computes the amounts through ResultStatement. A row follower
 * then loads the accounts of the current group for the stored period. SearchKeys watches the date
 * pickers and calls dropStatement when one moves after a calculation, and the print sends the
 * edits' texts as shown.
 */
#include "fiscal/unt_cons_balancete.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "commercial/CompanyField.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/data/CurrentRowFollower.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_cons_balancete *frm_cons_balancete = nullptr;

using quorin::data::Decimal;

namespace {

// The statement's lines in the order of the window; each edit and share edit passes
// its text to the report under its parameter name.
struct StatementLine {
    // Label text shown in column 0 of the line's row.
    const char *caption;
    // Object name of the amount edit and its key in m_edits; setAmount and btnImprimirClick look
    // the edit up by it.
    const char *edit;
    const char *sign;
    // Report parameter that receives the amount edit's text.
    const char *parameter;
    const char *shareEdit; // nullptr: the line has no share
    // Report parameter for the share edit's text, used only when shareEdit is set.
    const char *shareParameter;
};

// Every name passed to setAmount or to the shares table in spbConsultaNfClick must appear here as
// an edit or shareEdit, because m_edits.value gives nullptr for a name it does not hold.
const StatementLine kLines[] = {
    {"Faturamento Bruto: ", "EdtFatbruto", "( + )", "VLR_FBRUTO", nullptr, nullptr},
    {"Devolução de cliente:", "EdtDevol", "( - )", "VLR_DEVCLIE", nullptr, nullptr},
    {"Comissão de Venda:", "EdtComissao", "( - )", "VLR_COM", "edtPCom", "P_COM"},
    {"Faturamento Líquido", "EdtFatLiq", "( = )", "VLR_FLIQUIDO", nullptr, nullptr},
    {"Custo Merc. Vendida:", "EdtCmv", "( - )", "VLR_CMV", "edtPCMV", "P_CMV"},
    {"Saldo Bruto:", "EdtSaldoBruto", "( = )", "VLR_SBRUTO", "edtPSaldoBRT", "P_SBRUTO"},
    {"Outras Receitas:", "EdtOutReceitas", "( + )", "VLR_OUTREC", nullptr, nullptr},
    {"Total Despesas:", "EdtTotDesp", "( - )", "VLR_TDESP", "edtPDesp", "P_DESP"},
    {"Saldo Líquido:", "EdtSaldoLiq", "( = )", "VLR_SLIQ", nullptr, nullptr},
    {"Saldo Final:", "EdtSaldoFinal", "( = )", "VLR_SFINAL", "edtPSaldoFinal", "P_SFINAL"},
};

// Shown as labels under the statement and the grids, one per entry.
const char *const kNotes[] = {
    "* Grupo gerencial de código 100, não é somado como despesa, devido ao valor estar no custo da mercadoria",
    "* Todos lançamentos que forem referente a compra de mercadoria que forem lançados manualmento no contas a "
    "pagar, devem estar na respectiva conta do grupo 100",
};

// Each statement edit starts at "0,00", the same text dropStatement writes back, and is read-only
// so only a calculation changes it.
QLineEdit *statementField(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(QStringLiteral("0,00"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Both datasets belong to dmQuorin, not to the window, so they stay open after it closes unless
// something closes them.
quorin::data::ClientDataSet &groups() { return dmQuorin->cds(QStringLiteral("cdsConsMovGerencial")); }
quorin::data::ClientDataSet &accounts() { return dmQuorin->cds(QStringLiteral("cdsConsMovGerConta")); }

// Both the group query and the account query take the period under dt_inicio and dt_fim; the
// caller closes the dataset before setting them so the next open runs with the new values.
void setPeriod(const char *query, const QDate &from, const QDate &to)
{
    auto &statement = dmQuorin->query(QString::fromLatin1(query));
    statement.paramByName(QStringLiteral("dt_inicio")).setAsDate(from);
    statement.paramByName(QStringLiteral("dt_fim")).setAsDate(to);
}

} // namespace

Tfrm_cons_balancete::Tfrm_cons_balancete(QWidget *parent)
    : QuorinWindow(parent), m_held(QStringLiteral("frm_cons_balancete"), this)
{
    setObjectName(QStringLiteral("frm_cons_balancete"));
    setWindowTitle(QStringLiteral("Balancete - Resumo Geral"));

    auto *searchPanel = new QGroupBox(this);
    auto *searchGrid = new QGridLayout(searchPanel);
    m_company = new CompanyField(searchPanel, searchGrid, 0);
    dbedtCodEmp = m_company->code();
    DBLkpCBxRazaoEmp = m_company->name();
    dtInicial = quorin::datePicker(QStringLiteral("dtInicial"), searchPanel);
    DtFinal = quorin::datePicker(QStringLiteral("DtFinal"), searchPanel);
    spbConsultaNf = new quorin::BitmapButton(QStringLiteral("Calcular"), searchPanel);
    spbConsultaNf->setObjectName(QStringLiteral("spbConsultaNf"));
    searchGrid->addWidget(new QLabel(QStringLiteral("Data Inicial"), searchPanel), 0, 2);
    searchGrid->addWidget(new QLabel(QStringLiteral("Data Final"), searchPanel), 0, 3);
    searchGrid->addWidget(dtInicial, 1, 2);
    searchGrid->addWidget(DtFinal, 1, 3);
    searchGrid->addWidget(spbConsultaNf, 1, 4);

    auto *statement = new QGroupBox(this);
    auto *lines = new QGridLayout(statement);
    int row = 0;
    // One grid row per kLines entry: caption in column 0, sign in 1, amount in 2, and, only for
    // lines with a share, the share edit in 3 and a "%" label in 4.
    for (const StatementLine &line : kLines) {
        lines->addWidget(new QLabel(QString::fromUtf8(line.caption), statement), row, 0);
        lines->addWidget(new QLabel(QString::fromLatin1(line.sign), statement), row, 1);
        QLineEdit *amount = statementField(line.edit, statement);
        m_edits.insert(amount->objectName(), amount);
        lines->addWidget(amount, row, 2);
        if (line.shareEdit) {
            QLineEdit *share = statementField(line.shareEdit, statement);
            // A share is short: the room goes to the group grid beside.
            share->setMaximumWidth(share->fontMetrics().horizontalAdvance(QStringLiteral("-999,99")) + 24);
            m_edits.insert(share->objectName(), share);
            lines->addWidget(share, row, 3);
            lines->addWidget(new QLabel(QStringLiteral("%"), statement), row, 4);
        }
        ++row;
    }

    DBGrdMovi = new quorin::data::DBGrid(this);
    DBGrdMovi->setObjectName(QStringLiteral("DBGrdMovi"));
    DBGrdMovi->setDataSet(&groups());
    DBGrdMovi->setOptions(quorin::data::DBGrid::Titles | quorin::data::DBGrid::ColLines
                          | quorin::data::DBGrid::RowLines | quorin::data::DBGrid::RowSelect);
    DBGrid1 = new quorin::data::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(&accounts());
    DBGrid1->setOptions(quorin::data::DBGrid::Titles | quorin::data::DBGrid::ColLines
                        | quorin::data::DBGrid::RowLines | quorin::data::DBGrid::RowSelect);

    auto *movements = new QVBoxLayout();
    movements->addWidget(new QLabel(QStringLiteral("Movimento Financeiro por grupo gerencial"), this));
    movements->addWidget(DBGrdMovi);
    movements->addWidget(new QLabel(QStringLiteral("Movimento Financeiro por conta gerencial"), this));
    movements->addWidget(DBGrid1);
    auto *body = new QHBoxLayout();
    body->addWidget(statement);
    // Stretch factor 1 gives the spare width to the grids, not to the statement panel.
    body->addLayout(movements, 1);

    btnImprimir = new quorin::BitmapButton(QStringLiteral("&Imprimir"), this, quorin::BitmapButton::Ok);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    // Printing stays off until a calculation has filled the statement.
    btnImprimir->setEnabled(false);
    btnSair = new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnSair);

    auto *main = new QVBoxLayout(this);
    main->addWidget(searchPanel);
    main->addLayout(body);
    for (const char *note : kNotes)
        main->addWidget(new QLabel(QString::fromUtf8(note), this));
    main->addLayout(buttons);
    resize(1100, 600);

    connect(spbConsultaNf, &QPushButton::clicked, this, quorin::guarded([this] { spbConsultaNfClick(); }));
    // Follows the current row of the groups dataset with showGroupAccounts, so the account grid
    // matches the group selected.
    new quorin::data::CurrentRowFollower(&groups(), [this] { showGroupAccounts(); }, this);
    // Only the two date pickers are search keys, so a change to either after searched() runs
    // dropStatement.
    m_keys = new quorin::SearchKeys({dtInicial, DtFinal}, [this] { dropStatement(); }, this);
    connect(btnImprimir, &QPushButton::clicked, this, quorin::guarded([this] { btnImprimirClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

// Sets the period to the whole current month, for example 1 to 30 in a 30-day month; prepare()
// readies the company field first.
void Tfrm_cons_balancete::FormShow()
{
    m_company->prepare();
    const QDate today = quorin::Clock::today();
    dtInicial->setDate(QDate(today.year(), today.month(), 1));
    DtFinal->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void Tfrm_cons_balancete::done(int result)
{
    // The group and account lists live in the data module: the next opening starts
    // without this calculation.
    m_keys->drop();
    QuorinWindow::done(result);
}

// What the calculation showed belongs to its period only: the window is as opened.
void Tfrm_cons_balancete::dropStatement()
{
    groups().close(); // and with it the accounts
    for (QLineEdit *edit : std::as_const(m_edits))
        edit->setText(QStringLiteral("0,00"));
    // A new calculation is needed before the next print.
    btnImprimir->setEnabled(false);
}

void Tfrm_cons_balancete::setAmount(const char *edit, const Decimal &amount)
{
    // Formats the amount with statementMoney before showing it.
    m_edits.value(QString::fromLatin1(edit))->setText(quorin::fiscal::statementMoney(amount));
}

void Tfrm_cons_balancete::spbConsultaNfClick()
{
    // The period is also stored in m_from and m_to because showGroupAccounts must use the period
    // that was calculated, not whatever the pickers show later.
    const QDate from = dtInicial->date();
    const QDate to = DtFinal->date();
    m_from = from;
    m_to = to;
    // The groups dataset is closed before the parameters change so that open() runs the query
    // again for the new period.
    groups().close();
    setPeriod("sqlDsConsMovGerencial", from, to);
    groups().open();

    const quorin::fiscal::ResultStatement statement(dmQuorin->connection());
    quorin::fiscal::ResultFigures figures;
    figures.commission = statement.commission(from, to);
    setAmount("EdtComissao", figures.commission);
    // grossBalance() is read only after netSales and cost are in figures, and finalBalance() only
    // after expenses; moving these steps would show results built from empty parts.
    std::tie(figures.netSales, figures.cost) = statement.salesAndCost(from, to);
    setAmount("EdtCmv", figures.cost);
    setAmount("EdtFatLiq", figures.netSales);
    setAmount("EdtSaldoBruto", figures.grossBalance());
    figures.expenses = statement.expenses(from, to);
    setAmount("EdtTotDesp", figures.expenses);
    setAmount("EdtSaldoFinal", figures.finalBalance());

    // Each share edit shows its amount as a share of net sales, formatted by shareOfNetSales.
    const std::pair<const char *, Decimal> shares[] = {
        {"edtPCom", figures.commission}, {"edtPCMV", figures.cost}, {"edtPSaldoBRT", figures.grossBalance()},
        {"edtPDesp", figures.expenses}, {"edtPSaldoFinal", figures.finalBalance()},
    };
    for (const auto &[edit, amount] : shares)
        m_edits.value(QString::fromLatin1(edit))->setText(quorin::fiscal::shareOfNetSales(amount, figures.netSales));
    btnImprimir->setEnabled(true);
    // Marks the shown statement as tied to these dates, so a later date change drops it.
    m_keys->searched();
}

void Tfrm_cons_balancete::showGroupAccounts()
{
    // The accounts are closed first, so a closed or empty groups dataset, for example right after
    // dropStatement, leaves the account grid empty.
    accounts().close();
    if (!groups().isActive() || groups().isEmpty())
        return;
    setPeriod("sqlDsConsMovGerConta", m_from, m_to);
    dmQuorin->query(QStringLiteral("sqlDsConsMovGerConta"))
        .paramByName(QStringLiteral("cod_grupo"))
        .setAsString(groups().fieldByName(QStringLiteral("COD_GRUPO"))->asString());
    accounts().open();
}

void Tfrm_cons_balancete::btnImprimirClick()
{
    auto &report = quorin::commercial::ReportTarget::current();
    // The period is sent in the format produced by br::date.
    report.SetReportParam(QStringLiteral("DT_INICIO"), quorin::br::date(dtInicial->date()));
    report.SetReportParam(QStringLiteral("DT_FIM"), quorin::br::date(DtFinal->date()));
    // Amounts and shares go to the report as the formatted text of their edits, one parameter per
    // edit.
    for (const StatementLine &line : kLines) {
        report.SetReportParam(QString::fromLatin1(line.parameter), m_edits.value(QString::fromLatin1(line.edit))->text());
        if (line.shareEdit)
            report.SetReportParam(QString::fromLatin1(line.shareParameter),
                                  m_edits.value(QString::fromLatin1(line.shareEdit))->text());
    }
    report.RunReport(QStringLiteral("rptbalancete"));
    // The report dataset is closed once the run is over, so the next print opens it again.
    dmQuorin->sds(QStringLiteral("sdsRelGerenAnal")).close();
    // The window closes after each print.
    close();
}
