#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "fiscal/ResultStatement.h"
#include "platform/ui/QuorinWindow.h"

#include <QDate>
#include <QHash>

class CompanyField;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Balancete - Resumo Geral": the period's management result statement with each
// line's share of net sales, the payments by management group with the accounts of
// the group current in its grid, and its print, rptbalancete. The report dataset
// sdsRelGerenAnal reads the period from this window (held as frm_cons_balancete), so
// a date moved after a calculation drops it: a print carries one period only.
class Tfrm_cons_balancete : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_cons_balancete(QWidget *parent = nullptr);

    quorin::data::DBEdit *dbedtCodEmp;
    quorin::data::DBLookupComboBox *DBLkpCBxRazaoEmp;
    QDateEdit *dtInicial;
    QDateEdit *DtFinal;
    QPushButton *spbConsultaNf;
    quorin::data::DBGrid *DBGrdMovi;
    quorin::data::DBGrid *DBGrid1;
    QPushButton *btnImprimir;
    QPushButton *btnSair;

    // A statement line's edit or share edit by its name ("EdtSaldoBruto", "edtPCom").
    QLineEdit *statementEdit(const QString &name) const { return m_edits.value(name); }

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void spbConsultaNfClick();
    void showGroupAccounts();
    void dropStatement();
    void btnImprimirClick();
    void setAmount(const char *edit, const quorin::data::Decimal &amount);

    quorin::commercial::HeldAsGlobal m_held;
    CompanyField *m_company;
    QHash<QString, QLineEdit *> m_edits;
    quorin::SearchKeys *m_keys;
    // The period of the calculation shown.
    QDate m_from;
    QDate m_to;
};

extern Tfrm_cons_balancete *frm_cons_balancete;
