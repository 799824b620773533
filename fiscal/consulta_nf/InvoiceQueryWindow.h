#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/queries/QueryWindowTable.h"
#include "platform/ui/QuorinWindow.h"

#include <QVector>

class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin { class BitmapButton; }
namespace quorin::data {
class ClientDataSet;
class CodeLookupPair;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

namespace quorin::fiscal {

// What tells the outgoing-invoice query from the incoming one.
struct InvoiceQuerySpec {
    QString globalName;
    QString caption;
    QString partyEdit, partyLabel, partyButton, partyName, partyNameLabel;
    QString searchButton;
    QString partyTable, partyKey, partyList, partyNotFound, lookupCaption;
    QString invoices, items; // chains of dmQuorin
    QVector<commercial::QueryGridColumn> invoiceColumns, itemColumns;
    bool outgoing;
};

// The invoices of one party of a company in a period, with the items of the invoice
// picked in the grid. The window is held under its global name while open: the
// invoice report dataset reads the number and series picked in the outgoing one.
class InvoiceQueryWindow : public QuorinWindow
{
    Q_OBJECT
    Q_PROPERTY(int CodNotaSelecionada MEMBER CodNotaSelecionada)
    Q_PROPERTY(QString SerieNotaSelecionada MEMBER SerieNotaSelecionada)
public:
    explicit InvoiceQueryWindow(const InvoiceQuerySpec &definition, QWidget *parent = nullptr);

    QLineEdit *dbedtCodEmp;
    data::DBLookupComboBox *DBLkpCBxRazaoEmp;
    QLineEdit *edtParty;      // edt_codcli / edt_codfor
    QPushButton *btnParty;    // btn_buscacli / btn_buscafor
    QLineEdit *edtPartyName;  // edt_nomecli / edt_nomefor
    QDateEdit *dtInicial;
    QDateEdit *dtFinal;
    BitmapButton *btnSearch;  // spbConsultaNf / spbConsultaNfEntrada
    data::DBGrid *DBGrdNf;
    data::DBGrid *DBGrdItensNf;
    QPushButton *btnSair;

    // Number and series of the invoice last picked (outgoing window).
    int CodNotaSelecionada = 0;
    QString SerieNotaSelecionada;

    // Handlers.
    void partyCodeExit();   // edt_codcliExit / edt_codforExit
    void partyButtonClick(); // btn_buscacliClick / btn_buscaforClick
    void searchClick();     // spbConsultaNfClick / spbConsultaNfEntradaClick
    void DBGrdNfCellClick();

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stretchInvoiceGrid();

    const InvoiceQuerySpec &m_spec;
    data::ClientDataSet *m_invoices;
    data::ClientDataSet *m_items;
    data::CodeLookupPair *m_company;
    commercial::HeldAsGlobal m_global;
};

} // namespace quorin::fiscal
