/*
 * Shows one company's cost and tax percentages from the data set cdsAltParamEmp, each beside an
 * edit for its new value, and writes the changed row back to the database. "Pesquisar" puts the
 * typed company code into the COD_EMP parameter of SQLDSAltParamEmp, opens the data set and, when
 * a row comes back, puts it into edit mode and enables the new-value edits and "&Salvar".
 * SearchKeys watches the code edit and is given dropParameters as its callback, which closes the
 * data set and disables those controls again. FormShow and done both call m_keys->drop().
 * "&Salvar" posts and applies the row, and closes the window only when the apply succeeds.
 */
#include "shell/maintenance/unt_altparamemp.h"

#include "commercial/CompanyField.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"

#include <QGridLayout>
#include <QLabel>

Tfrm_altparamemp *frm_altparamemp = nullptr;

namespace {

// One percentage: the caption of its current value, the caption of its new value, and the data set
// column that both of its edits are bound to.
struct Percentage {
    const char *current;
    const char *newValue;
    const char *column;
};

// Seven percentages, placed in this order from grid row 2 down. Each column name also names the
// new-value edit "dbedtNovo_<column>", and newValueEdit finds the edit by it.
const Percentage kPercentages[] = {
    {"Custo Oper.:", "Novo Custo Oper.:", "PER_CUSTO_OPERACIONAL"},
    {"Pis :", "Novo Perc. Pis :", "PER_PIS"},
    {"Perc. Cofins :", "Novo Perc. Cofins :", "PER_COFINS"},
    {"Perc. Darf :", "Novo Perc. Darf :", "PER_DARF"},
    {"Comissão :", "Nova Comissão :", "PER_OUTROS_IMP"},
    {"Juro Atraso :", "Novo Juro Atraso :", "PER_JURO_ATRAZO"},
    {"Imposto Único :", "Novo Imposto Único :", "PER_IMPOSTO_UNICO"},
};

// Every step in this file works on this one data set from dmQuorin, so searching, dropping and
// saving all act on the same row.
quorin::data::ClientDataSet &parameters() { return dmQuorin->cds(QStringLiteral("cdsAltParamEmp")); }

} // namespace

Tfrm_altparamemp::Tfrm_altparamemp(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_altparamemp"));
    setWindowTitle(QStringLiteral("Parametros da empresa"));

    // CompanyField fills its own row of the grid (row 0 is passed), and the search button goes at
    // row 1, column 3.
    auto *grid = new QGridLayout(this);
    m_company = new CompanyField(this, grid, 0);
    dbedtCodEmp = m_company->code();
    DBLkpCBxRazaoEmp = m_company->name();
    SpeedButton1 = new quorin::BitmapButton(QStringLiteral("Pesquisar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    grid->addWidget(SpeedButton1, 1, 3);
    int row = 2;
    // Each percentage takes one grid row: its caption, a read-only frameless edit, the new-value
    // caption and the editable edit.
    for (const Percentage &percentage : kPercentages) {
        const QString column = QString::fromLatin1(percentage.column);
        auto *current = new quorin::data::DBEdit(this);
        current->setReadOnly(true);
        current->setFrame(false);
        current->bind(&parameters(), column);
        auto *newValue = new quorin::data::DBEdit(this);
        newValue->setObjectName(QStringLiteral("dbedtNovo_") + column);
        quorin::acceptDecimalTyping(newValue, 15, 3);
        newValue->bind(&parameters(), column);
        // Only the editable edits are kept, so newValueEdit and takeNewValues never touch the
        // read-only ones.
        m_newValues << newValue;
        auto *newLabel = new QLabel(QString::fromUtf8(percentage.newValue), this);
        newLabel->setBuddy(newValue); // names the edit in its messages
        grid->addWidget(new QLabel(QString::fromUtf8(percentage.current), this), row, 0);
        grid->addWidget(current, row, 1);
        grid->addWidget(newLabel, row, 2);
        grid->addWidget(newValue, row, 3);
        ++row;
    }

    BitBtn1 = new quorin::BitmapButton(QStringLiteral("&Salvar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);
    grid->addWidget(BitBtn1, row, 2);
    grid->addWidget(BitBtn2, row, 3);

    // Both handlers run inside quorin::guarded, which receives what they throw, such as the failed
    // apply that BitBtn1Click rethrows.
    connect(SpeedButton1, &QPushButton::clicked, this, quorin::guarded([this] { SpeedButton1Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    // Changing the code in dbedtCodEmp leads to dropParameters, so a row loaded for one company
    // cannot be saved under another.
    m_keys = new quorin::SearchKeys({dbedtCodEmp}, [this] { dropParameters(); }, this);
    // The window opens with the edits and "&Salvar" disabled; only a search that returns a row
    // enables them.
    takeNewValues(false);
}

// Linear search by bound column; a column that is not in kPercentages gives nullptr.
quorin::data::DBEdit *Tfrm_altparamemp::newValueEdit(const QString &column) const
{
    for (quorin::data::DBEdit *edit : m_newValues)
        if (edit->dataField() == column)
            return edit;
    return nullptr;
}

void Tfrm_altparamemp::FormShow()
{
    // The company field is prepared again on each show.
    m_company->prepare();
    // The chain outlives the window: what an earlier use left in it is not this one's.
    m_keys->drop();
}

void Tfrm_altparamemp::done(int result)
{
    // The row is dropped on every close, whatever the result.
    m_keys->drop();
    QuorinWindow::done(result);
}

// Values typed over another company's are given up with them.
void Tfrm_altparamemp::dropParameters()
{
    // Closing the data set and disabling the controls means no typed value outlives the company it
    // was typed for.
    parameters().close();
    takeNewValues(false);
}

void Tfrm_altparamemp::takeNewValues(bool take)
{
    // std::as_const keeps the range-for from detaching the shared QList.
    for (quorin::data::DBEdit *edit : std::as_const(m_newValues))
        edit->setEnabled(take);
    BitBtn1->setEnabled(take);
}

void Tfrm_altparamemp::SpeedButton1Click()
{
    const QString typed = dbedtCodEmp->text();
    // A blank or all-space code only shows a message and moves the focus back, with no query run.
    if (typed.trimmed().isEmpty()) {
        quorin::showInformation(QStringLiteral("Selecione a empresa ..."));
        dbedtCodEmp->setFocus();
        return;
    }
    try {
        bool ok = false;
        // The code is parsed after trimming, so " 12 " gives 12. Text such as "12a" fails, and the
        // UserError thrown here lands in this function's own catch.
        const int company = typed.trimmed().toInt(&ok);
        if (!ok)
            throw quorin::UserError(typed);
        // The earlier row is dropped before the parameter is set and the data set is reopened for
        // the new code.
        m_keys->drop();
        dmQuorin->query(QStringLiteral("SQLDSAltParamEmp")).paramByName(QStringLiteral("COD_EMP")).setAsInteger(company);
        parameters().open();
        // The edits change the row as the user leaves them.
        if (!parameters().isEmpty())
            parameters().edit();
        m_keys->searched();
        // A company with no row leaves the edits and "&Salvar" disabled.
        takeNewValues(!parameters().isEmpty());
    } catch (const std::exception &) {
        quorin::showInformation(QStringLiteral("Código inválido: ") + typed.trimmed());
        m_company->pair()->clear();
        dbedtCodEmp->setFocus();
    }
}

// The row is written back only where it still holds every value read.
void Tfrm_altparamemp::BitBtn1Click()
{
    // Saving needs an open data set that has a row; otherwise the user is sent back to the code.
    if (!parameters().isActive() || parameters().isEmpty()) {
        quorin::showInformation(QStringLiteral("Selecione a empresa ..."));
        dbedtCodEmp->setFocus();
        return;
    }
    // An edit still being typed in hands its value to the row; an emptied one stops
    // the save before anything is written.
    for (quorin::data::DBEdit *edit : std::as_const(m_newValues))
        edit->writeBack();
    // The row must be in edit mode for post to have anything to write.
    if (parameters().state() != quorin::data::DataSetState::Edit)
        parameters().edit();
    parameters().post();
    // post only records the change in the data set; applyUpdates sends it to the database.
    const quorin::data::ApplyResult result = parameters().applyUpdates();
    // On a failed apply the pending change is cancelled and the row goes back into edit mode, so
    // the user can try again. The error is then thrown to guarded and the window stays open.
    if (!result.ok()) {
        parameters().cancelUpdates();
        parameters().edit();
        result.throwIfFailed();
    }
    // The data set is closed only after a successful apply, right before the window closes.
    parameters().close();
    quorin::showInformation(QStringLiteral("Parametro alterado com sucesso."));
    close();
}
