/*
 * A modal lookup dialog. PADRAOCONSULTA stores the caller's table, column, select list, condition,
 * order and captions in members, looks up the searched column's declared length and shows the
 * window. FormShow and every search read those members, so PADRAOCONSULTA has to set them first.
 * Typing (in incremental mode) or focusing the "..." button runs Pesquisa, which rebuilds the
 * SELECT, binds the typed text as :PESQUISA and opens it in Query_Pesquisa, the data set the grid
 * shows. OK or a double-click then decides through confirm.
 */
#include "shell/unt_padraoconsulta.h"

#include "platform/data/DBGrid.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/md_modulo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QValidator>

Tfrm_padraoconsulta *frm_padraoconsulta = nullptr;

namespace {

using quorin::data::SimpleDataSet;

// Hands each data set a source that asks dm_modulo for its connection every time the source is
// called, not a connection taken when the dialog is built.
quorin::data::ConnectionSource generalConnection()
{
    return [] { return dm_modulo->conexao(); };
}

// The declared length in bytes of the searched column; the names go in as values,
// in the case the caller wrote them.
const char *const infoTabelaSql =
    "SELECT F.RDB$FIELD_LENGTH AS DATA_LENGTH"
    "  FROM RDB$RELATIONS R"
    "  JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME"
    "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
    "  JOIN RDB$TYPES T ON T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND T.RDB$TYPE = F.RDB$FIELD_TYPE"
    " WHERE R.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO";

} // namespace

Tfrm_padraoconsulta::Tfrm_padraoconsulta(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_padraoconsulta"));
    resize(640, 420);

    RadioGroup_Opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    RadioGroup_Opcoes->setObjectName(QStringLiteral("RadioGroup_Opcoes"));
    auto *modes = new QHBoxLayout(RadioGroup_Opcoes);
    const QString captions[3] = {QStringLiteral("  Começando com"), QStringLiteral("  Igual a"),
                                 QStringLiteral("  Possuindo")};
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(captions[i], RadioGroup_Opcoes);
        modes->addWidget(m_modes[i]);
    }
    m_modes[0]->setChecked(true);

    Label_Campo = new QLabel(this);
    Label_Campo->setObjectName(QStringLiteral("Label_Campo"));
    Edit_Pesquisa = new QLineEdit(this);
    Edit_Pesquisa->setObjectName(QStringLiteral("Edit_Pesquisa"));
    Edit_Pesquisa->setValidator(quorin::upperCaseValidator(Edit_Pesquisa));
    Edit_Pesquisa->setMaxLength(MaxSearchLength);
    Edit_Pesquisa->installEventFilter(this);
    BitBtn_Pontos = new QPushButton(QStringLiteral("..."), this);
    BitBtn_Pontos->setObjectName(QStringLiteral("BitBtn_Pontos"));
    BitBtn_Pontos->installEventFilter(this);

    Query_Pesquisa = new SimpleDataSet(generalConnection(), QString(), this);
    Query_Pesquisa->setObjectName(QStringLiteral("Query_Pesquisa"));
    Query_InfoTabela = new SimpleDataSet(generalConnection(), QString::fromLatin1(infoTabelaSql), this);
    Query_InfoTabela->setObjectName(QStringLiteral("Query_InfoTabela"));

    DBGrid = new quorin::data::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSet(Query_Pesquisa);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    BitBtn_OK = new quorin::BitmapButton(QStringLiteral("&OK"), this, quorin::BitmapButton::Ok);
    BitBtn_OK->setObjectName(QStringLiteral("BitBtn_OK"));
    BitBtn_Cancelar = new quorin::BitmapButton(QStringLiteral("&Cancelar"), this, quorin::BitmapButton::Cancel);
    BitBtn_Cancelar->setObjectName(QStringLiteral("BitBtn_Cancelar"));
    setCancelButton(BitBtn_Cancelar);

    auto *grid = new QGridLayout(this);
    grid->addWidget(RadioGroup_Opcoes, 0, 0, 1, 3);
    grid->addWidget(Label_Campo, 1, 0, 1, 3);
    grid->addWidget(Edit_Pesquisa, 2, 0, 1, 2);
    grid->addWidget(BitBtn_Pontos, 2, 2);
    grid->addWidget(DBGrid, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_OK);
    buttons->addWidget(BitBtn_Cancelar);
    grid->addLayout(buttons, 4, 0, 1, 3);
    setTabOrder(RadioGroup_Opcoes, Edit_Pesquisa);
    setTabOrder(Edit_Pesquisa, BitBtn_Pontos);
    setTabOrder(BitBtn_Pontos, DBGrid);
    setTabOrder(DBGrid, BitBtn_OK);
    setTabOrder(BitBtn_OK, BitBtn_Cancelar);

    // Every text change goes to Edit_PesquisaChange, which searches only in incremental mode;
    // FormShow blocks this signal while it clears the text and then calls the handler itself.
    connect(Edit_Pesquisa, &QLineEdit::textChanged, this, quorin::guarded([this] { Edit_PesquisaChange(); }));
    connect(BitBtn_OK, &QPushButton::clicked, this, quorin::guarded([this] { confirm(); }));
    connect(BitBtn_Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    // A double-click on a closed or empty result does nothing, while the OK button in that state
    // rejects the dialog.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, quorin::guarded([this] {
                if (Query_Pesquisa->isActive() && !Query_Pesquisa->isEmpty())
                    confirm();
            }));
}

Tfrm_padraoconsulta::~Tfrm_padraoconsulta()
{
    // The global is reset only while it still names this dialog, so freeing another instance
    // leaves it alone.
    if (frm_padraoconsulta == this)
        frm_padraoconsulta = nullptr;
}

int Tfrm_padraoconsulta::RadioGroup_OpcoesItemIndex() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_modes[i]->isChecked())
            return i;
    }
    return -1;
}

void Tfrm_padraoconsulta::setRadioGroup_OpcoesItemIndex(int index)
{
    // index must be 0, 1 or 2, since it indexes m_modes directly.
    m_modes[index]->setChecked(true);
}

// Every argument is kept for FormShow and Pesquisa to read while the dialog runs. The column
// length is fetched before showModal so that sizeColumns can use it on the first search.
bool Tfrm_padraoconsulta::PADRAOCONSULTA(const QString &campo, const QString &selecao, const QString &condicao,
                                         const QString &rotulo, const QString &ordem, const QString &tabela,
                                         const QString &retorna, const QString &titulo, bool incremental)
{
    m_campo = campo;
    m_selecao = selecao;
    m_condicao = condicao;
    m_rotulo = rotulo;
    m_ordem = ordem;
    m_tabela = tabela;
    m_retorna = retorna;
    m_titulo = titulo;
    m_incremental = incremental;

    Query_InfoTabela->close();
    Query_InfoTabela->paramByName(QStringLiteral("TABELA")).setAsString(tabela);
    Query_InfoTabela->paramByName(QStringLiteral("CAMPO")).setAsString(campo);
    Query_InfoTabela->open();

    if (showModal() != QDialog::Accepted) {
        TextoPesquisa.clear();
        return false;
    }
    // Only the flag "S" copies the text; any other value leaves TextoPesquisa as it was before
    // this call.
    if (retorna == QLatin1String("S"))
        TextoPesquisa = Edit_Pesquisa->text();
    return true;
}

void Tfrm_padraoconsulta::FormShow()
{
    Query_Pesquisa->close();
    Query_Pesquisa->setSql(QString());
    setWindowTitle(m_titulo);
    Label_Campo->setText(m_rotulo);
    // OK stays disabled until a search has run, since only Pesquisa enables it.
    BitBtn_OK->setEnabled(false);
    Edit_Pesquisa->setFocus();
    {
        const QSignalBlocker quiet(Edit_Pesquisa);
        Edit_Pesquisa->clear();
    }
    // Clearing the text counts as a change: an incremental dialog searches once for the
    // empty text, which enables OK; the result is closed again before the user types.
    Edit_PesquisaChange();
    Query_Pesquisa->close();
}

void Tfrm_padraoconsulta::Edit_PesquisaChange()
{
    // Outside incremental mode, or with no table set, typing only edits the text, and the search
    // waits for the "..." button.
    if (!m_incremental || m_tabela.isEmpty())
        return;
    Pesquisa();
    Edit_Pesquisa->setFocus();
}

// With select list "A, B", table T, condition "ATIVO = 'S'", column NOME, mode 2 and text "ABC",
// the statement is "SELECT A, B  FROM T WHERE ATIVO = 'S' AND NOME LIKE CAST(:PESQUISA AS
// VARCHAR(255))", with :PESQUISA bound to "%ABC%".
void Tfrm_padraoconsulta::Pesquisa()
{
    Query_Pesquisa->close();
    QString sql = QStringLiteral("SELECT ") + m_selecao + QStringLiteral("  FROM ") + m_tabela
                  + QStringLiteral(" WHERE ");
    // A condition of only spaces counts as none, so the WHERE then starts directly with the
    // searched column.
    if (!m_condicao.trimmed().isEmpty())
        sql += m_condicao + QStringLiteral(" AND ");
    const QString texto = Edit_Pesquisa->text();
    QString valor;
    switch (RadioGroup_OpcoesItemIndex()) {
    case 1:
        sql += m_campo + QStringLiteral(" = CAST(:PESQUISA AS VARCHAR(%1))").arg(SearchParameterLength);
        valor = texto;
        break;
    case 2:
        sql += m_campo + QStringLiteral(" LIKE CAST(:PESQUISA AS VARCHAR(%1))").arg(SearchParameterLength);
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
        break;
    // Mode 0, and the -1 returned when no button is checked, both search for values starting with
    // the text: "AB" becomes "AB%".
    default:
        sql += m_campo + QStringLiteral(" LIKE CAST(:PESQUISA AS VARCHAR(%1))").arg(SearchParameterLength);
        valor = texto + QLatin1Char('%');
        break;
    }
    if (!m_ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_ordem;
    Query_Pesquisa->setSql(sql);
    Query_Pesquisa->paramByName(QStringLiteral("PESQUISA")).setAsString(valor);
    Query_Pesquisa->open();
    Query_Pesquisa->first();
    sizeColumns();
    BitBtn_OK->setEnabled(true);
    // In incremental mode focus stays in the edit while the user types. It moves to the grid when
    // the edit had already lost focus, as when the "..." button started the search.
    if (!m_incremental || m_saiuPesquisa)
        DBGrid->setFocus();
}

// Only columns whose field name contains DESCR or NOME are widened, to ten units per declared byte
// of the searched column: a length of 40 gives 400. With no lookup row, or a length of 0, nothing
// changes.
void Tfrm_padraoconsulta::sizeColumns()
{
    int length = 0;
    if (Query_InfoTabela->isActive() && !Query_InfoTabela->isEmpty())
        length = Query_InfoTabela->fieldByName(QStringLiteral("DATA_LENGTH"))->asInteger();
    for (int i = 0; i < DBGrid->columnCount(); ++i) {
        const QString name = DBGrid->column(i).fieldName().toUpper();
        if (length != 0 && (name.contains(QLatin1String("DESCR")) || name.contains(QLatin1String("NOME"))))
            DBGrid->column(i).setWidth(length * 10);
    }
}

// With no row, OK closes the dialog as a cancel, so PADRAOCONSULTA returns false and clears
// TextoPesquisa.
void Tfrm_padraoconsulta::confirm()
{
    if (Query_Pesquisa->isActive() && !Query_Pesquisa->isEmpty())
        accept();
    else
        reject();
}

bool Tfrm_padraoconsulta::eventFilter(QObject *watched, QEvent *event)
{
    // Focus arriving on the "..." button, by Tab or by a click, runs the search; outside
    // incremental mode this is the dialog's own way to search.
    if (watched == BitBtn_Pontos && event->type() == QEvent::FocusIn) {
        quorin::runGuarded([this] { Pesquisa(); });
    } else if (watched == Edit_Pesquisa) {
        if (event->type() == QEvent::FocusIn) {
            // m_saiuPesquisa records whether the edit has lost focus; Pesquisa reads it to decide
            // where to leave the focus.
            m_saiuPesquisa = false;
        } else if (event->type() == QEvent::FocusOut) {
            m_saiuPesquisa = true;
        } else if (event->type() == QEvent::KeyPress && m_incremental && Query_Pesquisa->isActive()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up) {
                Query_Pesquisa->prior();
                return true;
            }
            if (key == Qt::Key_Down) {
                Query_Pesquisa->next();
                return true;
            }
        }
    }
    return QuorinWindow::eventFilter(watched, event);
}
