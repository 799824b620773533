/*
 * Builds a generic query window from a QueryWindowSpec. The filters are code and combo pairs,
 * optional period dates and optional description and stock filters, above a result grid bound to a
 * named dmQuorin dataset chain, with optional export and Sair buttons. A search lets the spec's
 * fill callback set the chain's parameters through the accessors here, then reopens the chain and
 * calls afterSearch when rows come back. Every filter widget is watched by one SearchKeys, whose
 * callback closes the chain and disables export until the next search. The spec's closesOnExit
 * decides whether the chain is closed on show and on exit.
 */
#include "commercial/queries/QueryWindow.h"

#include "commercial/filterwindows/FilterWindow.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"
#include "shell/exportacao/U_ExportacaoBasico.h"
#include "shell/unt_auxiliar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace quorin::commercial {

// Adds the spec's columns in order and hides those marked hidden. The grid is then made
// non-editable with whole-row selection.
void setGridColumns(data::DBGrid *grid, const QVector<QueryGridColumn> &columns)
{
    for (const QueryGridColumn &column : columns) {
        data::DBGridColumn added = grid->addColumn(column.field, column.title);
        if (column.hidden)
            added.setVisible(false);
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setOptions(data::DBGrid::Titles | data::DBGrid::Indicator | data::DBGrid::ColLines
                     | data::DBGrid::RowLines | data::DBGrid::RowSelect);
}

QueryWindow::QueryWindow(const QueryWindowSpec &definition, QWidget *parent)
    : QuorinWindow(parent), m_spec(definition)
{
    setObjectName(definition.globalName);
    setWindowTitle(definition.caption);
    resize(1100, 620);
    // The chain is a named dmQuorin dataset, so any other window naming the same chain sees the
    // same rows.
    m_chain = &dmQuorin->cds(definition.chain);

    auto *layout = new QGridLayout(this);
    auto *filters = new QGridLayout;
    int column = 0;
    m_codes.reserve(size_t(definition.codes.size()));
    // Each code takes two layout columns: its label above the edit, and the combo beside the edit.
    // The second code therefore starts at column 2.
    for (const QueryCodeField &code : definition.codes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(code.edit);
        edit->setMaximumWidth(90);
        auto *combo = new data::DBLookupComboBox(this);
        combo->setObjectName(code.combo);
        combo->setMinimumWidth(220);
        filters->addWidget(boldLabel(code.edit + QStringLiteral("Label"), code.label, this), 0, column);
        filters->addWidget(edit, 1, column);
        filters->addWidget(combo, 1, column + 1);
        column += 2;
        m_codes.push_back({&code, edit, combo, new data::CodeLookupPair(edit, combo, this)});
    }
    // The period pickers follow the codes. The end picker is created only when the spec gives an
    // end label.
    if (definition.period != QueryPeriod::None) {
        m_start = datePicker(QStringLiteral("dtInicial"), this);
        filters->addWidget(boldLabel(QStringLiteral("lblDataInicial"), definition.startLabel, this), 0, column);
        filters->addWidget(m_start, 1, column++);
        if (!definition.endLabel.isEmpty()) {
            m_end = datePicker(QStringLiteral("dtFinal"), this);
            filters->addWidget(boldLabel(QStringLiteral("lblDataFinal"), definition.endLabel, this), 0, column);
            filters->addWidget(m_end, 1, column++);
        }
    }
    if (definition.priceFilters) {
        m_description = new QLineEdit(this);
        m_description->setObjectName(QStringLiteral("edtDescProd"));
        m_description->setValidator(upperCaseValidator(m_description));
        filters->addWidget(boldLabel(QStringLiteral("lblDescProd"), QStringLiteral("Descrição do Produto"), this),
                           0, column);
        filters->addWidget(m_description, 1, column++);
        // The stock and striped boxes go on a third row, under the first four filter columns.
        m_stock = new QCheckBox(QStringLiteral("Somente com estoque maior que zero"), this);
        m_stock->setObjectName(QStringLiteral("chkEstoque"));
        m_striped = new QCheckBox(QStringLiteral("Deseja consulta formato zebrado"), this);
        m_striped->setObjectName(QStringLiteral("chkZebrado"));
        filters->addWidget(m_stock, 2, 0, 1, 2);
        filters->addWidget(m_striped, 2, 2, 1, 2);
    }
    m_search = new BitmapButton(QStringLiteral("&Pesquisar"), this);
    m_search->setObjectName(QStringLiteral("spbConsultar"));
    m_search->setToolTip(QStringLiteral("Click aqui para executar a pesquisa."));
    m_search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    filters->addWidget(m_search, 1, column);
    filters->setColumnStretch(column + 1, 1);
    layout->addLayout(filters, 0, 0);

    m_grid = new data::DBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setDataSet(m_chain);
    setGridColumns(m_grid, definition.columns);
    // The striped style is installed with the price filters, which are what create the checkbox.
    // While the box is unchecked, the default style is used.
    if (m_striped) {
        // Odd record numbers on the menu highlight, even ones on the 3D light colour.
        m_grid->setCellStyle([this](const data::DataSet &, int row, const data::Field *) {
            if (!m_striped->isChecked())
                return data::CellStyle{};
            const QPalette colours = QApplication::palette();
            // Row 0 is record 1, and (0+1)%2 == 1, so it takes Highlight; row 1 takes Midlight.
            return data::CellStyle{{}, (row + 1) % 2 == 1 ? colours.color(QPalette::Highlight)
                                                            : colours.color(QPalette::Midlight)};
        });
        // Toggling repaints the viewport, so the colours change without a new search.
        connect(m_striped, &QCheckBox::toggled, m_grid->viewport(), [this] { m_grid->viewport()->update(); });
    }
    // Row 2 is where a heir puts what it shows under the result grid.
    layout->addWidget(m_grid, 1, 0);
    layout->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (definition.exports) {
        m_export = new QPushButton(QStringLiteral("&Exportar para Excel"), this);
        m_export->setObjectName(QStringLiteral("btnExportar"));
        // Export starts disabled. search enables it when rows come back, and dropResult disables
        // it again.
        m_export->setEnabled(false);
        buttons->addWidget(m_export);
        connect(m_export, &QPushButton::clicked, this, guarded([this] { exportGrid(); }));
    }
    m_exit = new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel);
    m_exit->setObjectName(QStringLiteral("btnSair"));
    setCancelButton(static_cast<BitmapButton *>(m_exit));
    buttons->addWidget(m_exit);
    layout->addLayout(buttons, 3, 0);

    // Every filter widget that exists joins one SearchKeys whose drop callback is dropResult. The
    // striped box is left out, since it only changes colours.
    QList<QWidget *> keys;
    for (const CodeField &code : m_codes)
        keys << code.edit << code.combo;
    for (QWidget *field : std::initializer_list<QWidget *>{m_start, m_end, m_description, m_stock}) {
        if (field)
            keys << field;
    }
    m_keys = new SearchKeys(keys, [this] { dropResult(); }, this);

    connect(m_search, &QPushButton::clicked, this, guarded([this] { search(); }));
    // Sair rejects the dialog, and QDialog::reject goes through done().
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

QueryWindow::~QueryWindow() = default;

void QueryWindow::FormShow()
{
    // A window whose rows go when it closes opens on none, whatever another window
    // sharing its chain left there.
    if (m_spec.closesOnExit)
        closeChains();
    // The combos get their lookup lists on every show, before each code pair is prepared.
    for (CodeField &code : m_codes) {
        code.combo->setListSource(lookupList(code.definition->list), code.definition->keyField,
                                  code.definition->shownField);
        code.pair->prepare();
    }
    const QDate today = Clock::today();
    // Dates are reset on every show. CurrentMonth runs from the 1st to daysInMonth(): in February
    // of a leap year, the 1st to the 29th.
    switch (m_spec.period) {
    case QueryPeriod::StartToday: m_start->setDate(today); break;
    case QueryPeriod::TodayToToday:
        m_start->setDate(today);
        m_end->setDate(today);
        break;
    case QueryPeriod::CurrentMonth:
        m_start->setDate(QDate(today.year(), today.month(), 1));
        m_end->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
        break;
    case QueryPeriod::None: break;
    }
}

void QueryWindow::done(int result)
{
    // accept and reject both reach done(), so with closesOnExit the chain is closed on either
    // exit.
    if (m_spec.closesOnExit)
        closeChains();
    QuorinWindow::done(result);
}

void QueryWindow::closeChains()
{
    // FormShow, done and dropResult all close the chain through this one method.
    m_chain->close();
}

void QueryWindow::dropResult()
{
    closeChains();
    if (m_export)
        m_export->setEnabled(false);
}

// Searches the codes in order. A code the spec does not declare throws UserError naming the
// window.
const QueryWindow::CodeField *QueryWindow::field(QueryCode code) const
{
    for (const CodeField &f : m_codes) {
        if (f.definition->code == code)
            return &f;
    }
    throw UserError(QStringLiteral("%1: campo de código ausente").arg(objectName()));
}

QString QueryWindow::codeText(QueryCode code) const
{
    return field(code)->edit->text().trimmed();
}

QString QueryWindow::comboText(QueryCode code) const
{
    // A combo with no choice gives an empty text, not a null one: the prefix then
    // matches every name.
    const QString text = field(code)->combo->currentText();
    return text.isNull() ? QString(0, QChar()) : text;
}

QLineEdit *QueryWindow::codeEdit(QueryCode code) const
{
    return field(code)->edit;
}

QDate QueryWindow::startDate() const
{
    return m_start->date();
}

QDate QueryWindow::endDate() const
{
    return m_end->date();
}

data::Params &QueryWindow::params() const
{
    return chainParams(*m_chain);
}

// Parameters are reached through the chain's provider to its source dataset, so the chain must
// have a provider.
data::Params &chainParams(data::ClientDataSet &chain)
{
    return chain.provider()->dataSet()->params();
}

// Shows the message only when it is not empty, focuses the given code edit, then throws
// AbortError. search lets AbortError through, so the chain is left as it was.
void QueryWindow::stop(const QString &message, QueryCode focus)
{
    if (!message.isEmpty())
        showInformation(message);
    codeEdit(focus)->setFocus();
    throw AbortError();
}

// With no code fields, the focus goes to the search button.
QWidget *QueryWindow::firstField() const
{
    if (!m_codes.empty())
        return m_codes.front().edit;
    return m_search;
}

void QueryWindow::search()
{
    try {
        // fill runs before the chain is closed. A fill that throws therefore leaves the previous
        // result in the grid.
        m_spec.fill(*this);
        m_chain->close();
        m_chain->open();
        m_keys->searched();
    } catch (const AbortError &) {
        throw;
    } catch (const std::exception &) {
        // A field that does not convert ends the search quietly.
        firstField()->setFocus();
        return;
    }
    // Export follows whether rows came back. An empty result shows the spec's noData text and
    // skips afterSearch.
    if (m_export)
        m_export->setEnabled(!m_chain->isEmpty());
    if (m_chain->isEmpty()) {
        showInformation(m_spec.noData);
        return;
    }
    afterSearch();
}

void QueryWindow::exportGrid()
{
    // Closes after a saved export only: a cancelled one leaves the query as it was.
    if (exporta_grid_excel(m_grid))
        accept();
}

} // namespace quorin::commercial
