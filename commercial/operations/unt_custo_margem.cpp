/*
 * Edits the margin and cost of one product in a tabbed window that reads the product from the
 * dmQuorin dataset "cdsConsultaProduto". The constructor builds the margin, cost and stock pages
 * from the ShownValue tables, registers each read-only edit in m_shown under "page.COLUMN", and
 * adds a read-only query grid page. FormShow binds the lookup and the grid and fills the search
 * fields from any row the dataset still holds. A search sets the dataset's parameters and reopens
 * it, and showProduct copies the row into every shown edit. Saving writes through CostMargin using
 * the row's own keys and the values it read, then reopens the dataset to show what was stored.
 */
#include "commercial/operations/unt_custo_margem.h"

#include "commercial/operations/CostMargin.h"
#include "commercial/operations/Freight.h"
#include "commercial/operations/OperationsUi.h"
#include "commercial/queries/QueryWindow.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "shell/unt_auxiliar.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace quorin::commercial;
using namespace quorin::commercial::ui;
using quorin::data::Decimal;

Tfrm_cue_margem *frm_cue_margem = nullptr;

namespace {

// One read-only value on a page: the caption beside it and the dataset column whose display text
// fills it. The column also forms the edit's object name and its m_shown key.
struct ShownValue {
    const char *label;
    const char *column;
};

// What each page shows of the product, before its own input.
const QVector<ShownValue> MarginPage = {{"Cód.Produto", "COD_PRODUTO"},
                                        {"Descrição do Produto", "DES_PRODUTO"},
                                        {"Qtd.Un.Cx.", "QTD_UND_CX"},
                                        {"Valor Custo", "VLR_CUE"},
                                        {"Margem atual :", "MARGEM"}};
const QVector<ShownValue> CostPage = {{"Cód.Produto", "COD_PRODUTO"},
                                      {"Descrição do Produto", "DES_PRODUTO"},
                                      {"Qtd.Un.Cx.", "QTD_UND_CX"},
                                      {"Custo atual :", "VLR_CUE"},
                                      {"% Margem", "MARGEM"}};
const QVector<ShownValue> StockPage = {{"Cód.Produto", "COD_PRODUTO"},
                                       {"Descrição do Produto", "DES_PRODUTO"},
                                       {"Qtde. Estoque", "QTD_EST"},
                                       {"Qtde. A Faturar", "QTD_A_FATURAR"}};

// The grid's two row colours, alternated by row number in the cell style set in the constructor.
const QColor SkyBlue(0xA6, 0xCA, 0xF0);
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);

// Reads a column as a Decimal, giving a default-constructed Decimal when the value is NULL. The
// column is looked up by name and read directly, so it must be one of the row's fields.
Decimal decimalOf(const quorin::data::ClientDataSet &row, const char *column)
{
    const quorin::data::Field *field = row.fieldByName(QString::fromLatin1(column));
    return field->isNull() ? Decimal() : field->asDecimal();
}

} // namespace

Tfrm_cue_margem::Tfrm_cue_margem(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_cue_margem"));
    setWindowTitle(QStringLiteral("Cadastra custo e margem do produto"));
    resize(860, 400);
    quorin::data::setApplicationHintPause(500);

    edtCodEmp = named(new QLineEdit(this), QStringLiteral("edtCodEmp"));
    edtCodProduto = named(new QLineEdit(this), QStringLiteral("edtCodProduto"));
    DBLkpCBxProduto = named(new quorin::data::DBLookupComboBox(this), QStringLiteral("DBLkpCBxProduto"));
    // Both code fields take whole-number typing, which SpdBttnPesquisaClick then parses with
    // toInt.
    for (QLineEdit *code : {edtCodEmp, edtCodProduto}) {
        code->setFixedWidth(90);
        quorin::acceptWholeNumberTyping(code);
    }
    DBLkpCBxProduto->setMinimumWidth(320);
    // Pairs the typed product code with the description combo. FormShow prepares the pair after it
    // gives the combo its list.
    m_product = new quorin::data::CodeLookupPair(edtCodProduto, DBLkpCBxProduto, this);
    SpdBttnPesquisa = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this),
                            QStringLiteral("SpdBttnPesquisa"));

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // Builds one page: a label and a shown edit for each ShownValue in table order, then the
    // page's own input on the next row, with a stretching row below. For example, CostPage's
    // VLR_CUE becomes an edit named "TabCusto_VLR_CUE", stored under the key "TabCusto.VLR_CUE".
    const auto page = [this](const char *name, const char *caption, const QVector<ShownValue> &values,
                             const char *inputLabel, QLineEdit *&input, const char *inputName) {
        QWidget *tab = named(new QWidget(PageControl1), QString::fromLatin1(name));
        auto *grid = new QGridLayout(tab);
        int row = 0;
        for (const ShownValue &value : values) {
            QLineEdit *edit = shownEdit(QString::fromLatin1(name) + QLatin1Char('_') + QString::fromLatin1(value.column), tab);
            grid->addWidget(new QLabel(QString::fromUtf8(value.label), tab), row, 0);
            grid->addWidget(edit, row++, 1);
            // The "page.COLUMN" key format must match showProduct, which reads the column back as
            // the part after the first dot.
            m_shown.insert(QString::fromLatin1(name) + QLatin1Char('.') + QString::fromLatin1(value.column), edit);
        }
        input = named(new QLineEdit(tab), QString::fromLatin1(inputName));
        grid->addWidget(new QLabel(QString::fromUtf8(inputLabel), tab), row, 0);
        grid->addWidget(input, row++, 1);
        grid->setRowStretch(row, 1);
        PageControl1->addTab(tab, QString::fromUtf8(caption));
        return tab;
    };
    TabMargem = page("TabMargem", "Cadastra Margem", MarginPage, "Nova Margem :", edtNovaMargem, "edtNovaMargem");
    TabCusto = page("TabCusto", "Cadastra Custo", CostPage, "Novo Custo :", edtNovoCusto, "edtNovoCusto");
    quorin::acceptDecimalTyping(edtNovaMargem, 15, 2); // MARGEM
    quorin::acceptDecimalTyping(edtNovoCusto, 15, 3); // VLR_CUE
    TabConsulta = named(new QWidget(PageControl1), QStringLiteral("TabConsulta"));
    DBGrid1 = named(new quorin::data::DBGrid(TabConsulta), QStringLiteral("DBGrid1"));
    DBGrid1->setOptions(quorin::data::DBGrid::Titles | quorin::data::DBGrid::ColLines |
                        quorin::data::DBGrid::RowLines | quorin::data::DBGrid::Indicator);
    // Rows alternate by parity. Row 0 gives (0+1)%2 = 1, so sky blue; row 1 gives 0, so money
    // green.
    DBGrid1->setCellStyle([](const quorin::data::DataSet &, int row, const quorin::data::Field *) {
        return quorin::data::CellStyle{Qt::black, (row + 1) % 2 ? SkyBlue : MoneyGreen};
    });
    // The window sees the grid's key presses first; eventFilter uses this to keep the query page
    // read-only.
    DBGrid1->installEventFilter(this);
    (new QVBoxLayout(TabConsulta))->addWidget(DBGrid1);
    PageControl1->addTab(TabConsulta, QStringLiteral("Consulta"));
    // The stock page is added after Consulta, so the tabs run margin, cost, query, stock. Its
    // input stays disabled because btnSalvarClick saves only margin and cost.
    TabEstoque = page("TabEstoque", "Cadastra Estoque", StockPage, "Novo Estoque :", edtNovoEstoque, "edtNovoEstoque");
    edtNovoEstoque->setEnabled(false);
    edtNovoEstoque->setToolTip(QStringLiteral("Use o Movimento Estoque do menu Faturamento do programa de faturamento."));

    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Salvar"), this), QStringLiteral("btnSalvar"));
    btnCancelar = named(new quorin::BitmapButton(QStringLiteral("&Cancelar"), this), QStringLiteral("btnCancelar"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Empresa :"), this), 0, 0);
    grid->addWidget(edtCodEmp, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cod. Produto.:"), this), 1, 0);
    grid->addWidget(edtCodProduto, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrição do Produto :"), this), 1, 2);
    grid->addWidget(DBLkpCBxProduto, 1, 3);
    grid->addWidget(SpdBttnPesquisa, 1, 4);
    grid->addWidget(PageControl1, 2, 0, 1, 5);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    for (QPushButton *button : {btnSalvar, btnCancelar, btnSair})
        buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 5);
    grid->setColumnStretch(3, 1);

    // Each click handler is wrapped by quorin::guarded. Sair only closes the window.
    connect(SpdBttnPesquisa, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnPesquisaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, quorin::guarded([this] { btnCancelarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Both code fields are handed to one SearchKeys, with dropProduct as its drop callback.
    m_keys = new quorin::SearchKeys({edtCodEmp, edtCodProduto}, [this] { dropProduct(); }, this);
}

// Each call looks up the same named dataset on dmQuorin; the window keeps no pointer or copy of
// it.
quorin::data::ClientDataSet &Tfrm_cue_margem::product() const
{
    return dmQuorin->cds(QStringLiteral("cdsConsultaProduto"));
}

// Gives null for a page and column the constructor did not register, as QHash::value does for a
// missing key.
QLineEdit *Tfrm_cue_margem::shown(const QString &page, const QString &column) const
{
    return m_shown.value(page + QLatin1Char('.') + column);
}

void Tfrm_cue_margem::FormShow()
{
    // Company 1 is the default, kept only when the dataset has no row to name another company.
    edtCodEmp->setText(QStringLiteral("1"));
    DBLkpCBxProduto->setListSource(&dmQuorin->sds(QStringLiteral("sdsConsProd")), QStringLiteral("COD_PRODUTO"),
                                   QStringLiteral("DES_PRODUTO"));
    m_product->prepare();
    // Opens on the query page, with the grid bound to the product dataset before it is opened.
    PageControl1->setCurrentWidget(TabConsulta);
    DBGrid1->setDataSet(&product());
    product().open();
    // Reopened on the product searched last: the search fields name that product,
    // whichever company it belongs to.
    if (!product().isEmpty()) {
        edtCodEmp->setText(product().fieldByName(QStringLiteral("COD_EMP"))->asString());
        edtCodProduto->setText(product().fieldByName(QStringLiteral("COD_PRODUTO"))->asString());
        DBLkpCBxProduto->setKeyValue(edtCodProduto->text()); // as typing the code does
    }
    // showProduct blanks the pages when the dataset is empty. searched() is called only after the
    // fields hold the product's codes.
    showProduct();
    m_keys->searched();
}

void Tfrm_cue_margem::SpdBttnPesquisaClick()
{
    // Both fields must be filled and must parse as integers before the dataset is closed or given
    // new parameters.
    if (edtCodEmp->text().trimmed().isEmpty() || edtCodProduto->text().trimmed().isEmpty()) {
        edtCodEmp->setFocus();
        mensagem_aborta(QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ..."));
    }
    bool companyOk = false, codeOk = false;
    const int company = edtCodEmp->text().trimmed().toInt(&companyOk);
    const int code = edtCodProduto->text().trimmed().toInt(&codeOk);
    if (!companyOk || !codeOk) {
        edtCodEmp->setFocus();
        mensagem_aborta(QStringLiteral("Código inválido: ") + edtCodProduto->text().trimmed());
    }
    // The parameters are set on the provider's source dataset, through chainParams, while the
    // client dataset is closed. Reopening then fetches the product for EMP and CODPROD.
    product().close();
    chainParams(product()).paramByName(QStringLiteral("EMP")).setAsInteger(company);
    chainParams(product()).paramByName(QStringLiteral("CODPROD")).setAsInteger(code);
    product().open();
    // The pages are refreshed before the not-found message, so a search that finds nothing leaves
    // them blank and Salvar disabled.
    showProduct();
    m_keys->searched();
    if (product().isEmpty())
        mensagem_aborta(QStringLiteral("Produto não encontrado !"));
}

void Tfrm_cue_margem::showProduct()
{
    // row is false for a closed or an empty dataset. Every shown value is then blanked and Salvar
    // is disabled.
    const bool row = product().isActive() && !product().isEmpty();
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        // Takes the column from the key: "TabMargem.MARGEM" gives "MARGEM".
        const QString column = it.key().section(QLatin1Char('.'), 1);
        it.value()->setText(row ? product().fieldByName(column)->displayText() : QString());
    }
    // The typed inputs are cleared on every refresh, so a value typed while one product was shown
    // is never saved for another.
    edtNovaMargem->clear();
    edtNovoCusto->clear();
    btnSalvar->setEnabled(row);
}

void Tfrm_cue_margem::btnSalvarClick()
{
    if (!product().isActive() || product().isEmpty())
        mensagem_aborta(QStringLiteral("Produto não encontrado !"));
    // The row shown is the product searched, whatever the code fields hold now.
    const int company = product().fieldByName(QStringLiteral("COD_EMP"))->asInteger();
    const int code = product().fieldByName(QStringLiteral("COD_PRODUTO"))->asInteger();
    // The values read are passed to CostMargin along with the new ones, so it can report
    // NothingChanged. An input from which typedAmount gives no value saves the read value. For
    // example, with margin 30 read and only a cost typed, margin stays 30.
    const Decimal marginRead = decimalOf(product(), "MARGEM");
    const Decimal costRead = decimalOf(product(), "VLR_CUE");
    const Decimal margin = typedAmount(edtNovaMargem->text()).value_or(marginRead);
    const Decimal cost = typedAmount(edtNovoCusto->text()).value_or(costRead);
    const CostMarginSave saved =
        CostMargin(dmQuorin->SQLCntBanco().database()).save(company, code, margin, cost, marginRead, costRead);
    if (saved == CostMarginSave::NothingChanged)
        mensagem_aborta(QStringLiteral("Nenhuma alteração para salvar."));
    // Reopening with the same parameters rereads the stored row, and showProduct then clears both
    // inputs.
    product().close();
    product().open();
    showProduct();
    // The message follows the current tab. Only the margin and stock tabs have their own message;
    // the cost and query tabs both get the cost message.
    const QWidget *page = PageControl1->currentWidget();
    inform(page == TabMargem    ? QStringLiteral("Margem cadastrada com sucesso")
           : page == TabEstoque ? QStringLiteral("Estoque cadastrado com sucesso")
                                : QStringLiteral("Custo cadastrado com sucesso"));
}

void Tfrm_cue_margem::btnCancelarClick()
{
    // m_keys was built with dropProduct as its callback, so Cancelar leaves the pages blank like a
    // newly typed code.
    m_keys->drop();
}

void Tfrm_cue_margem::dropProduct()
{
    product().close();
    showProduct();
}

// Keeps the query grid read-only. Any printable key is refused with a message, and Ctrl+Delete is
// swallowed silently. Every other event goes on to QuorinWindow.
bool Tfrm_cue_margem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            inform(QStringLiteral("Tela somente para consulta. Não permitido digitação aqui.\n"
                                  "Pressione a tecla ESC para voltar."));
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier)
            return true;
    }
    return QuorinWindow::eventFilter(watched, event);
}
