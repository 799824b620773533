/*
 * A base lookup window with a grid over cdsConsulta, a search edit, a column filter combo and a
 * search button. ConsultaInicial is the base query, and cdsConsulta takes it as command text
 * before each open. Searches go through requestData to dspConsultaDataRequest, which wraps the
 * base query in the chosen column condition, sets its FILTRO parameter and fetches the rows from
 * SdsConsulta. cdstemp is an empty set with the result's fields, and EdtPesquisa binds to it for
 * the sort column. FormShow has to run first: it opens the result, builds that set, fills the
 * filter list and picks the sort.
 */
#include "shell/consulta/FConBasico.h"

#include "platform/core/AbortError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSetProvider.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/PanelStatusBar.h"
#include "shell/consulta/LookupCondition.h"
#include "shell/unt_auxiliar.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace quorin;
using data::DataSet;
using data::FieldType;

namespace {
const QString NoBaseQuery = QStringLiteral("Não existe consulta inicial.");
}

TF_ConBasico::TF_ConBasico(data::ConnectionSource connection, QWidget *parent)
    : QuorinWindow(parent), SdsConsulta(std::move(connection))
{
    setObjectName(QStringLiteral("F_ConBasico"));
    setWindowTitle(QStringLiteral("F_ConBasico"));
    resize(800, 480);

    cdsConsulta = new data::ClientDataSet(this);
    cdsConsulta->setObjectName(QStringLiteral("cdsConsulta"));
    cdstemp = new data::ClientDataSet(this);
    cdstemp->setObjectName(QStringLiteral("cdstemp"));
    // The provider reads through SdsConsulta, whose SQL dspConsultaDataRequest replaces on every
    // request.
    dspConsulta = std::make_unique<data::DataSetProvider>(&SdsConsulta);
    dspConsulta->options().allowCommandText = true;
    cdsConsulta->setProvider(dspConsulta.get());

    pnlTitulo = new QFrame(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    LblPesquisa = boldLabel(QStringLiteral("LblPesquisa"), QStringLiteral("&Buscando por"), pnlTitulo);
    EdtPesquisa = new data::DBEdit(pnlTitulo);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    LblPesquisa->setBuddy(EdtPesquisa);
    lblFiltro = boldLabel(QStringLiteral("lblFiltro"), QStringLiteral("&Filtro"), pnlTitulo);
    cbbFiltro = new QComboBox(pnlTitulo);
    cbbFiltro->setObjectName(QStringLiteral("cbbFiltro"));
    cbbFiltro->setMaxVisibleItems(10);
    lblFiltro->setBuddy(cbbFiltro);
    btnBusca = new BitmapButton(QStringLiteral("Buscar"), pnlTitulo);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    btnBusca->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    auto *search = new QHBoxLayout(pnlTitulo);
    auto *searchColumn = new QVBoxLayout;
    searchColumn->addWidget(LblPesquisa);
    searchColumn->addWidget(EdtPesquisa);
    auto *filterColumn = new QVBoxLayout;
    filterColumn->addWidget(lblFiltro);
    filterColumn->addWidget(cbbFiltro);
    search->addLayout(searchColumn, 2);
    search->addLayout(filterColumn, 1);
    search->addWidget(btnBusca, 0, Qt::AlignBottom);

    dbgrdConsulta = new data::DBGrid(this);
    dbgrdConsulta->setObjectName(QStringLiteral("dbgrdConsulta"));
    dbgrdConsulta->setOptions(data::DBGrid::Titles | data::DBGrid::Indicator | data::DBGrid::ColLines
                              | data::DBGrid::RowLines | data::DBGrid::RowSelect);
    dbgrdConsulta->setDataSet(cdsConsulta);
    // A selected cell in white on navy.
    QPalette colours = dbgrdConsulta->palette();
    colours.setColor(QPalette::Highlight, QColor(0, 0, 128));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    dbgrdConsulta->setPalette(colours);

    statRegistro = new PanelStatusBar(this);
    statRegistro->setObjectName(QStringLiteral("statRegistro"));
    statRegistro->addPanel(200, Qt::AlignLeft);
    statRegistro->addPanel(50, Qt::AlignLeft);
    statRegistro->setPanelText(0, QStringLiteral("Quantidade de registros"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo);
    layout->addWidget(dbgrdConsulta, 1);
    layout->addWidget(statRegistro);

    // These hooks capture this, so the destructor clears the close and scroll hooks before the
    // members go away.
    cdsConsulta->beforeOpen = [this](DataSet &) { cdsConsultaBeforeOpen(); };
    cdsConsulta->beforeClose = [this](DataSet &) { cdsConsultaBeforeClose(); };
    cdsConsulta->afterScroll = [this](DataSet &) { cdsConsultaAfterScroll(); };
    dspConsulta->onDataRequest = [this](data::DataSetProvider &, DataSet &target, const QVariant &input) {
        dspConsultaDataRequest(target, input);
    };
    connect(btnBusca, &QPushButton::clicked, this, guarded([this] { btnBuscaClick(); }));
    connect(cbbFiltro, &QComboBox::currentIndexChanged, this, guarded([this] { cbbFiltroChange(); }));
    connect(EdtPesquisa, &QLineEdit::textEdited, this, guarded([this] { EdtPesquisaChange(); }));
    connect(dbgrdConsulta, &data::DBGrid::titleClicked, this,
            [this](int column) { runGuarded([this, column] { dbgrdConsultaTitleClick(column); }); });
    connect(dbgrdConsulta, &data::DBGrid::mouseMoved, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        runGuarded([=, this] { mostra_hint_celula(dbgrdConsulta, shift, x, y); });
    });
}

TF_ConBasico::~TF_ConBasico()
{
    // Closing cdsConsulta while the window is torn down would otherwise call back into the index
    // handling and into statRegistro.
    cdsConsulta->beforeClose = nullptr;
    cdsConsulta->afterScroll = nullptr;
}

void TF_ConBasico::FormShow()
{
    try {
        cdsConsulta->close();
        // Opened with a packet size of 0 so that this open gives the structure that cdstemp copies
        // below.
        cdsConsulta->setPacketRecords(0);
        cdsConsulta->open();
    } catch (const AbortError &) {
        // Without a base query the window does not open.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        throw;
    }
    cdstemp->close();
    // Detached from any provider, so createDataSet builds a standalone empty set from the copied
    // fields.
    cdstemp->setProvider(nullptr);
    cdstemp->copyStructure(*cdsConsulta);
    cdstemp->createDataSet();
    carrega_filtros();
    // Called directly because carrega_filtros filled the combo with its signals blocked, so no
    // change signal selected the first entry.
    cbbFiltroChange();
    // Requests after the first open fetch rows in packets of 50.
    cdsConsulta->setPacketRecords(50);
}

void TF_ConBasico::cdsConsultaBeforeOpen()
{
    // A blank or whitespace-only base query aborts the open, and FormShow turns that into closing
    // the window.
    if (ConsultaInicial.trimmed().isEmpty())
        mensagem_aborta(NoBaseQuery);
    cdsConsulta->setCommandText(ConsultaInicial);
}

void TF_ConBasico::cdsConsultaBeforeClose()
{
    // New data loaded later must not look for an index made for the old.
    if (!cdsConsulta->indexName().isEmpty())
        cdsConsulta->deleteIndex(cdsConsulta->indexName());
}

void TF_ConBasico::cdsConsultaAfterScroll()
{
    statRegistro->setPanelText(0, QStringLiteral(" Quantidade de registros : ")
                                      + QString::number(cdsConsulta->recordCount()));
}

void TF_ConBasico::carrega_filtros()
{
    // CamposFiltro and the combo rows line up index for index, because only visible columns enter
    // both. For example, with column 0 hidden and columns 1 and 2 shown, combo row 1 is column 2's
    // title and CamposFiltro[1] is its field name. btnBuscaClick relies on that match.
    CamposFiltro.clear();
    QList<int> visible;
    {
        // Blocked so that clearing and refilling the combo does not run cbbFiltroChange on a
        // half-built list.
        const QSignalBlocker quiet(cbbFiltro);
        cbbFiltro->clear();
        for (int i = 0; i < dbgrdConsulta->columnCount(); ++i) {
            if (!dbgrdConsulta->column(i).isVisible())
                continue;
            CamposFiltro << dbgrdConsulta->column(i).fieldName();
            cbbFiltro->addItem(dbgrdConsulta->column(i).title());
            visible << i;
        }
    }
    // Last to first: the window ends sorted by the first visible column.
    for (auto it = visible.crbegin(); it != visible.crend(); ++it)
        dbgrdConsultaTitleClick(*it);
}

void TF_ConBasico::dbgrdConsultaTitleClick(int column)
{
    const QString fieldName = dbgrdConsulta->column(column).fieldName();
    // The search edit follows the sort column. It is bound to cdstemp's field of that name, so
    // EdtPesquisaChange knows the column's type without editing any result row.
    EdtPesquisa->bind(cdstemp, fieldName);
    cdsConsulta->setIndexFieldNames(fieldName);
    ordena_por_coluna(dbgrdConsulta, column, cdsConsulta);
    // Blocked so that showing the column in the combo does not run cbbFiltroChange, which would
    // click the title again.
    const QSignalBlocker quiet(cbbFiltro);
    cbbFiltro->setCurrentIndex(cbbFiltro->findText(dbgrdConsulta->column(column).title()));
}

void TF_ConBasico::cbbFiltroChange()
{
    const QString title = cbbFiltro->currentText();
    QList<QString> matching;
    // Titles can repeat, so every column with the chosen title is collected and clicked in turn.
    // The last one clicked sets the sort.
    for (int i = 0; i < dbgrdConsulta->columnCount(); ++i) {
        if (dbgrdConsulta->column(i).title() == title)
            matching << dbgrdConsulta->column(i).fieldName();
    }
    for (const QString &fieldName : std::as_const(matching)) {
        int index = 0;
        // Looked up again by field name because moveColumn in an earlier pass may have moved
        // columns. The field came from a grid column, so the loop finds it.
        while (dbgrdConsulta->column(index).fieldName() != fieldName)
            ++index;
        dbgrdConsultaTitleClick(index);
        LblPesquisa->setText(QStringLiteral("Buscando por ") + title);
        // Behind a hidden first column it becomes the first one shown.
        if (index != 0)
            dbgrdConsulta->moveColumn(index, 1);
    }
}

void TF_ConBasico::EdtPesquisaChange()
{
    const data::Field *field = EdtPesquisa->field();
    const QString typed = EdtPesquisa->text();
    // findNearest runs only on an open set with a bound field that is not a date or time type, an
    // active sort order and non-blank text. Otherwise typing only changes the edit.
    if (!cdsConsulta->isActive() || !field || data::isTemporal(field->dataType())
        || cdsConsulta->orderFields().isEmpty() || typed.trimmed().isEmpty())
        return;
    try {
        // Moves to the row nearest the typed value in the current sort order.
        cdsConsulta->findNearest({typed});
    } catch (const data::ConversionError &) {
        // A text that is no value of the column has no nearest row.
    }
}

void TF_ConBasico::btnBuscaClick()
{
    const int line = cbbFiltro->currentIndex();
    // A combo row with a blank title gives no condition, just as blank search text does. An empty
    // list is then requested, which dspConsultaDataRequest treats as the base query alone.
    const bool hasColumn = line >= 0 && !cbbFiltro->itemText(line).trimmed().isEmpty();
    consulta::LookupCondition condition;
    if (hasColumn && !EdtPesquisa->text().trimmed().isEmpty()) {
        const QString fieldName = CamposFiltro.value(line);
        const data::Field *field = cdsConsulta->fieldByName(fieldName);
        condition = consulta::lookupCondition(fieldName, field->dataType(), EdtPesquisa->text());
    }
    // The condition travels as a three-item list of SQL, type as int and value, the shape
    // dspConsultaDataRequest unpacks.
    cdsConsulta->requestData(QVariant::fromValue(condition.sql.isEmpty()
                                                     ? QVariantList()
                                                     : QVariantList{condition.sql, int(condition.type),
                                                                    condition.value}));
    if (EdtPesquisa->isEnabled() && EdtPesquisa->isVisible())
        EdtPesquisa->setFocus();
}

void TF_ConBasico::dspConsultaDataRequest(DataSet &target, const QVariant &input)
{
    if (ConsultaInicial.trimmed().isEmpty())
        mensagem_aborta(NoBaseQuery);
    const QVariantList request = input.toList();
    consulta::LookupCondition condition;
    // A list of any other size, the empty list included, leaves the condition empty.
    if (request.size() == 3)
        condition = {request[0].toString(), FieldType(request[1].toInt()), request[2]};
    // FILTRO is set only when there is a condition, because only then does lookupStatement add it
    // to the base query.
    SdsConsulta.setSql(consulta::lookupStatement(ConsultaInicial, condition));
    if (!condition.isEmpty()) {
        data::Param &value = SdsConsulta.paramByName(QStringLiteral("FILTRO"));
        value.setDataType(condition.type);
        value.setValue(condition.value);
    }
    // The rows go into target, the client set that made the request.
    dspConsulta->getRecords(target, nullptr, QString());
}
