#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "fiscal/ResultStatement.h"
#include "platform/ui/QuorinWindow.h"

#include <QHash>

class CompanyField;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin::data {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Balancete - Resumo Geral": the period's management result statement with each
// line's share of net sales, the payments by management group with a drill-down into
// the accounts of a group, and its print, rptbalancete. The report dataset
// sdsRelGerenAnal reads the period from this window (held as frm_cons_balancete).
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void spbConsultaNfClick();
    void showGroupAccounts();
    void btnImprimirClick();
    void setAmount(const char *edit, const quorin::data::Decimal &amount);

    quorin::commercial::HeldAsGlobal m_held;
    CompanyField *m_company;
    QHash<QString, QLineEdit *> m_edits;
};

extern Tfrm_cons_balancete *frm_cons_balancete;
