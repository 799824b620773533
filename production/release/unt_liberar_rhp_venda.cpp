/*
 * Builds the window that releases one RHP for sale and prints its labels. A search fills three
 * lists from the production data module (the RHP, its movements and its secondary-material lots),
 * shows the RHP's final quantity, boxes and leftover units, and marks every lot chosen; only then
 * is Validar enabled. Validar runs the release checks on the searched RHP and the lots as chosen,
 * and enables Liberar when it ends; Liberar hands the same RHP and lots to RhpRelease and clears
 * the window. Toggling a lot or retyping the RHP switches Liberar off again. Label printing is
 * separate: it prompts for any RHP and a label count, and stores them where the label dataset
 * reads its parameters.
 */
#include "production/release/unt_liberar_rhp_venda.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "production/orders/ProductionOrder.h"
#include "production/release/LabelReport.h"
#include "production/release/ReleaseFigures.h"
#include "production/release/RhpRelease.h"
#include "production/unt_dm_producao.h"
#include "production/windows/WindowParts.h"
#include "shell/unt_auxiliar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

using quorin::data::DataSet;
using quorin::production::named;

Tfrm_liberar_rhp_venda *frm_liberar_rhp_venda = nullptr;

namespace {

// The three lists are datasets of dmProducao, looked up by name on each call; this window opens
// and closes them but does not own them.
DataSet &rhpList() { return dmProducao->cds(QStringLiteral("cdsLiberarRHPVenda")); }
DataSet &movements() { return dmProducao->sds(QStringLiteral("sdsListaPerdas")); }
DataSet &secondaryLots() { return dmProducao->cds(QStringLiteral("cdsBuscaMatPriSec")); }

// Wraps a list in a captioned group box; the layout makes the box the content's parent.
QGroupBox *framed(QWidget *parent, const QString &caption, QWidget *content)
{
    auto *box = new QGroupBox(caption, parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

const QString LabelTitle = QStringLiteral("Impressão da ETIQUETA");

} // namespace

// Validar and Liberar start disabled, so nothing can be validated or released before a search has
// found an RHP.
Tfrm_liberar_rhp_venda::Tfrm_liberar_rhp_venda(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_liberar_rhp_venda"));
    setWindowTitle(QStringLiteral("Liberar RHP para venda"));
    resize(1000, 680);

    edtNumRHP = named(new QLineEdit(this), QStringLiteral("edtNumRHP"));
    BtBtnBusca = named(new quorin::BitmapButton(QStringLiteral("&Buscar"), this), QStringLiteral("BtBtnBusca"));
    DBGrid1 = quorin::production::listGrid(QStringLiteral("DBGrid1"), this, rhpList(),
                   {{"COD_RHP", "Cód. RHP"},
                    {"COD_LOTE", "Cód. Lote"},
                    {"COD_PROD_ACAB", "Cód. Produto"},
                    {"DES_PRODUTO", "Descrição do Produto"},
                    {"COD_PROD_FORN", "Cód. Referência"},
                    {"QTD_PRODUCAO", "Qtd. Inicial"},
                    {"QTD_RETIRADA", "Qtd. Saida"},
                    {"QTD_SOMADA", "Qtd. Entrada"},
                    {"SITUACAO_LAUDO", "Sit. Laudo"},
                    {"NUM_LAUDO_TESTE_ESTERILIDADE", "Núm. Laudo"},
                    {"DATA_RET_TESTE_ESTERILIDADE", "Data Laudo"}});
    DBGrid2 = quorin::production::listGrid(QStringLiteral("DBGrid2"), this, movements(),
                   {{"COD_RHP", "RHP"},
                    {"COD_FASE", "Cód. Fase"},
                    {"DESCRICAO", "Descrição da Fase"},
                    {"DATA", "Data"},
                    {"QTD_PERDA", "Qtd. Retirada"},
                    {"OBSERVACAO", "Observação"},
                    {"NOM_USUARIO", "Usuário"}});
    DBGrid3 = quorin::production::listGrid(QStringLiteral("DBGrid3"), this, secondaryLots(),
                   {{"COD_PRODUTO", "Cód. MP"},
                    {"DES_PRODUTO", "Descrição da Matéria Prima"},
                    {"COD_PROD_FORN", "Cód. Referência"},
                    {"QTD_DISP", "Qtd. Disp."},
                    {"Totalabaixar", "Tot. Retirar"},
                    {"NOM_RAZAO_SOCIAL", "Fornecedor"},
                    {"NUM_LOTE", "Núm. Lote"},
                    {"DAT_ENTRADA", "Data Entrada"}});
    // Paints chosen lots white on teal. The Marcado column is found by name at each paint, so the
    // grid need not show it.
    DBGrid3->setCellStyle([](const DataSet &rows, int row, const quorin::data::Field *) {
        const int marked = rows.findField(QStringLiteral("Marcado"))->index();
        return rows.valueAt(row, marked).toBool() ? quorin::data::CellStyle{Qt::white, QColor(0, 128, 128)}
                                                  : quorin::data::CellStyle{};
    });
    // The window filters the lot grid's keys; see eventFilter.
    DBGrid3->installEventFilter(this);

    edtQtdFinal = named(new QLineEdit(this), QStringLiteral("edtQtdFinal"));
    edtQtdCxs = named(new QLineEdit(this), QStringLiteral("edtQtdCxs"));
    edtQtdSobra = named(new QLineEdit(this), QStringLiteral("edtQtdSobra"));
    for (QLineEdit *figure : {edtQtdFinal, edtQtdCxs, edtQtdSobra})
        figure->setReadOnly(true);

    btnValidar = named(new quorin::BitmapButton(QStringLiteral("&Validar RHP"), this), QStringLiteral("btnValidar"));
    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Liberar RHP"), this), QStringLiteral("btnSalvar"));
    BitBtn2 = named(new quorin::BitmapButton(QStringLiteral("&Imprimir Etiqueta"), this), QStringLiteral("BitBtn2"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    btnValidar->setEnabled(false);
    btnSalvar->setEnabled(false);

    auto *search = new QHBoxLayout();
    search->addWidget(new QLabel(QStringLiteral("Número RHP:"), this));
    search->addWidget(edtNumRHP);
    search->addWidget(BtBtnBusca);
    search->addStretch();
    auto *figures = new QHBoxLayout();
    figures->addWidget(new QLabel(QStringLiteral("Quantidade Final:"), this));
    figures->addWidget(edtQtdFinal);
    figures->addWidget(new QLabel(QStringLiteral("Quantidade Cxs:"), this));
    figures->addWidget(edtQtdCxs);
    figures->addWidget(new QLabel(QStringLiteral("Quantidade Sobra:"), this));
    figures->addWidget(edtQtdSobra);
    figures->addStretch();
    auto *buttons = new QHBoxLayout();
    for (QPushButton *button : {btnValidar, btnSalvar, BitBtn2})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnSair);
    auto *main = new QVBoxLayout(this);
    main->addLayout(search);
    main->addWidget(framed(this, QStringLiteral("  RHP a ser liberada para venda  "), DBGrid1));
    main->addLayout(figures);
    main->addWidget(framed(this, QStringLiteral("  Movimentações ocorridas na RHP  "), DBGrid2));
    main->addWidget(framed(this, QStringLiteral("  Matéria prima secundária pertencente a RHP  "), DBGrid3));
    main->addLayout(buttons);

    // Each click handler runs behind the error guard; Sair only closes the window.
    connect(BtBtnBusca, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnBuscaClick(); }));
    connect(btnValidar, &QPushButton::clicked, this, quorin::guarded([this] { btnValidarClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn2Click(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Another RHP typed over the one searched clears its lists: nothing is released
    // for an RHP that the field no longer names.
    m_keys = new quorin::SearchKeys({edtNumRHP}, [this] { clearSearch(); }, this);
}

bool Tfrm_liberar_rhp_venda::eventFilter(QObject *watched, QEvent *event)
{
    // Space on the lot grid toggles the current lot and is consumed. Ctrl+Delete is swallowed, so
    // the grid never receives it. Other keys and other widgets go to the base filter.
    if (watched == DBGrid3 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            quorin::runGuarded([this] { toggleCurrentLot(); });
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    return QuorinWindow::eventFilter(watched, event);
}

// Rewrites Marcado on every lot: modo 1 sets true, modo 3 sets the negation of the current value,
// and any other value, 2 included, sets false. Controls are disabled during the walk so the grid
// does not repaint per row, and the cursor is returned to the row it was on. An inactive or empty
// list is left alone.
void Tfrm_liberar_rhp_venda::marca_itens(int modo)
{
    DataSet &lots = secondaryLots();
    if (!lots.isActive() || lots.isEmpty())
        return;
    const int current = lots.recNo();
    lots.disableControls();
    for (lots.first(); !lots.eof(); lots.next()) {
        quorin::data::Field *marked = lots.fieldByName(QStringLiteral("Marcado"));
        const bool chosen = modo == 1 || (modo == 3 && !marked->asBoolean());
        lots.edit();
        marked->setValue(chosen);
        lots.post();
    }
    lots.setRecNo(current);
    lots.enableControls();
}

// Flips Marcado on the current lot only. It disables Liberar because the new choice has not been
// validated.
void Tfrm_liberar_rhp_venda::toggleCurrentLot()
{
    DataSet &lots = secondaryLots();
    if (!lots.isActive() || lots.isEmpty())
        return;
    quorin::data::Field *marked = lots.fieldByName(QStringLiteral("Marcado"));
    const bool chosen = !marked->asBoolean();
    lots.edit();
    marked->setValue(chosen);
    lots.post();
    btnSalvar->setEnabled(false);
}

// Returns the window to its state before any search: both buttons off, no searched RHP, figures
// reset, lists closed and figure fields blank. A new search and a retyped RHP both go through
// here.
void Tfrm_liberar_rhp_venda::clearSearch()
{
    btnValidar->setEnabled(false);
    btnSalvar->setEnabled(false);
    m_searchedRhp.clear();
    m_figures = {};
    rhpList().close();
    movements().close();
    secondaryLots().close();
    for (QLineEdit *figure : {edtQtdFinal, edtQtdCxs, edtQtdSobra})
        figure->clear();
}

// Searches the typed RHP. The window is cleared first, and the trimmed number becomes the
// parameter of the RHP query.
void Tfrm_liberar_rhp_venda::BtBtnBuscaClick()
{
    clearSearch();
    const QString rhp = edtNumRHP->text().trimmed();
    if (rhp.isEmpty()) {
        edtNumRHP->setFocus();
        mensagem_aborta(QStringLiteral("É necessario que o número da RHP esteja preenchido ..."));
    }
    try {
        dmProducao->query(QStringLiteral("sqldsLiberarRHPVenda")).paramByName(QStringLiteral("COD_RHP")).setAsString(rhp);
        DataSet &rows = rhpList();
        rows.open();
        // When no RHP is found, the window stays cleared with Validar off, and no message is
        // shown.
        if (rows.isEmpty())
            return;
        // ReleaseFigures works out the figures from the row's initial, withdrawn and added
        // quantities. They are kept in m_figures for Validar.
        const quorin::production::ReleaseFigures figures = quorin::production::ReleaseFigures::of(
            rows.fieldByName(QStringLiteral("QTD_PRODUCAO"))->asDecimal(),
            rows.fieldByName(QStringLiteral("QTD_RETIRADA"))->asDecimal(),
            rows.fieldByName(QStringLiteral("QTD_SOMADA"))->asDecimal());
        edtQtdFinal->setText(quorin::production::quantityText(figures.finalQuantity));
        edtQtdCxs->setText(QString::number(figures.boxes));
        edtQtdSobra->setText(QString::number(figures.looseUnits));
        m_figures = figures;

        dmProducao->sds(QStringLiteral("sdsListaPerdas")).paramByName(QStringLiteral("COD_RHP")).setAsString(rhp);
        movements().open();
        // The secondary lots are listed for the RHP's finished product (COD_PROD_ACAB), not for
        // the RHP number.
        dmProducao->query(QStringLiteral("sqldsBuscaMatPriSec"))
            .paramByName(QStringLiteral("COD_PROD"))
            .setAsInteger(rows.fieldByName(QStringLiteral("COD_PROD_ACAB"))->asInteger());
        DataSet &lots = secondaryLots();
        lots.open();
        lots.disableControls();
        // Every lot's Tot. Retirar shows the same figures.toBook. Then marca_itens(1) marks all
        // lots chosen.
        for (lots.first(); !lots.eof(); lots.next()) {
            lots.edit();
            lots.fieldByName(QStringLiteral("Totalabaixar"))->setValue(figures.toBook);
            lots.post();
        }
        lots.first();
        lots.enableControls();
        marca_itens(1);
    } catch (const quorin::AbortError &) {
        throw;
    } catch (const std::exception &) {
        clearSearch();
        edtNumRHP->clear();
        edtNumRHP->setFocus();
        mensagem_aborta(QStringLiteral("Número da RHP inválido: ") + rhp);
    }
    // The remembered number is what Validar and Liberar act on. SearchKeys notes the field's text
    // as searched, so a later edit calls clearSearch.
    m_searchedRhp = rhp;
    m_keys->searched();
    btnValidar->setEnabled(true);
}

namespace {
// Copies every row of the lot list into SecondaryLot values, chosen or not; the checks decide what
// the choice means. An inactive list gives an empty vector. The walk moves the cursor, so the
// cursor is put back when there was a current row (recNo above zero).
QVector<quorin::production::SecondaryLot> listedLots()
{
    QVector<quorin::production::SecondaryLot> result;
    DataSet &lots = secondaryLots();
    if (!lots.isActive())
        return result;
    const int current = lots.recNo();
    for (lots.first(); !lots.eof(); lots.next()) {
        quorin::production::SecondaryLot lot;
        lot.material = lots.fieldByName(QStringLiteral("COD_PRODUTO"))->asInteger();
        lot.description = lots.fieldByName(QStringLiteral("DES_PRODUTO"))->asString();
        lot.supplier = lots.fieldByName(QStringLiteral("FORN_LOTE"))->asInteger();
        lot.lot = lots.fieldByName(QStringLiteral("NUM_LOTE"))->asString();
        lot.available = lots.fieldByName(QStringLiteral("QTD_DISP"))->asDecimal();
        lot.chosen = lots.fieldByName(QStringLiteral("Marcado"))->asBoolean();
        result << lot;
    }
    if (current > 0)
        lots.setRecNo(current);
    return result;
}
} // namespace

// Checks the searched RHP with the figures of its search and the lots as chosen now. Liberar is
// disabled first, so it stays off when the check raises a UserError.
void Tfrm_liberar_rhp_venda::btnValidarClick()
{
    btnSalvar->setEnabled(false);
    if (m_searchedRhp.isEmpty())
        return;
    try {
        quorin::production::validateRelease(m_searchedRhp, m_figures, listedLots());
    } catch (const quorin::UserError &e) {
        mensagem_aborta(e.text());
    }
    btnSalvar->setEnabled(true);
}

// Sends the searched RHP and all listed lots to RhpRelease, which re-reads and re-checks them in
// its own transaction. Clearing afterwards means the RHP must be searched again before anything
// else is released.
void Tfrm_liberar_rhp_venda::btnSalvarClick()
{
    if (m_searchedRhp.isEmpty())
        return;
    quorin::production::RhpRelease(dmProducao->SQLCntBanco().database()).release(m_searchedRhp, listedLots());
    clearSearch();
    quorin::showInformation(QStringLiteral("RHP liberada para venda!"));
}

// Prints product labels for an RHP typed into a prompt, which need not be the searched one. The
// prompt is prefilled with the last RHP printed and accepts 1 to 9 digits after trimming: " 1234 "
// passes, and "12a" raises "Permitido somente números". Cancelling either prompt prints nothing.
void Tfrm_liberar_rhp_venda::BitBtn2Click()
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,9}$"));
    QString rhp = rhp_etiqueta;
    if (!quorin::DialogService::current().inputText(
            LabelTitle,
            QStringLiteral("Configurado para etiqueta padrão:\nTamanho 5,0 X 4,0 - 2 Carreiras\n%1\n"
                           "Informe o número da RHP a ser impressa.")
                .arg(QString(39, QLatin1Char(' '))),
            rhp))
        return;
    if (!wholeNumber.match(rhp.trimmed()).hasMatch())
        throw quorin::UserError(QStringLiteral("Permitido somente números"));
    QString count = etiquetas_informadas;
    if (!quorin::DialogService::current().inputText(
            LabelTitle, QStringLiteral("Informe o número de etiquetas a serem impressas."), count))
        return;
    // labelRows turns the label count into a number of label rows. The RHP and the row count go
    // into the properties that fill sdsEtqProd's COD_RHP and NUMREG, so they must be set before
    // the dataset is reopened below.
    const int rows = quorin::production::labelRows(count);
    rhp_etiqueta = rhp.trimmed();
    etiquetas_informadas = count.trimmed();
    linhas_etiqueta = QString::number(rows);

    DataSet &labels = dmProducao->sds(QStringLiteral("sdsEtqProd"));
    // Closing before opening makes the query run again with the parameters just stored.
    labels.close();
    labels.open();
    if (labels.isEmpty())
        mensagem_aborta(QStringLiteral(
            "Registro não encontrado.\nPossíveis causas:\n%1\n* Lote não gerado\n"
            "* Data de Fabricação não informada.\n%2\n"
            "* Dados do cadastro do produto não informado na aba \"Inf. Etiqueta\":\n"
            "Caminho da imagem, número cirúrgico, comprimento do fio,\n"
            "tipo de agulha, comprimento da agulha, cor do fio,\n"
            "caminho da imagem do tipo de agulha.")
                            .arg(QString(18, QLatin1Char(' ')), QString(23, QLatin1Char(' '))));
    labels.first();
    // The report file is chosen by the needle type and needle length of the first label row. An
    // empty name means no report runs, although the parameters are still set.
    const QString report = quorin::production::labelReport(
        labels.fieldByName(QStringLiteral("TIPO_AGULHA"))->asString(),
        labels.fieldByName(QStringLiteral("COMPRIMENTO_AGULHA"))->asString());
    auto &target = quorin::commercial::ReportTarget::current();
    target.SetReportParam(QStringLiteral("COD_RHP"), rhp_etiqueta);
    target.SetReportParam(QStringLiteral("ImgProd"), labels.fieldByName(QStringLiteral("CAMINHO_IMAGEM"))->asString());
    target.SetReportParam(QStringLiteral("ImgTpAg"),
                          labels.fieldByName(QStringLiteral("CAMINHO_IMAGEM_TP_AGULHA"))->asString());
    if (!report.isEmpty())
        target.RunReport(report);
}

// The lists belong to the data module, so they are closed here rather than left open after the
// window.
void Tfrm_liberar_rhp_venda::closeEvent(QCloseEvent *event)
{
    rhpList().close();
    movements().close();
    secondaryLots().close();
    QuorinWindow::closeEvent(event);
}
