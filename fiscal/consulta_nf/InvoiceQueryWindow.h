#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/queries/QueryWindowTable.h"
#include "platform/ui/QuorinWindow.h"

#include <QVector>

class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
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
// current in the grid, however it became current. A search field changed after a
// search drops what it found. The window is held under its global name while open:
// the invoice report dataset reads the number and series picked in the outgoing one.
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

    // Number and series of the invoice current in the grid (outgoing window); 0 and
    // empty while none is.
    int CodNotaSelecionada = 0;
    QString SerieNotaSelecionada;

    // Handlers.
    void partyCodeExit();   // edt_codcliExit / edt_codforExit
    void partyButtonClick(); // btn_buscacliClick / btn_buscaforClick
    void searchClick();     // spbConsultaNfClick / spbConsultaNfEntradaClick

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void stretchInvoiceGrid();
    void showItemsOfCurrentInvoice();
    void dropInvoices();

    const InvoiceQuerySpec &m_spec;
    data::ClientDataSet *m_invoices;
    data::ClientDataSet *m_items;
    data::CodeLookupPair *m_company;
    SearchKeys *m_keys;
    commercial::HeldAsGlobal m_global;
};

} // namespace quorin::fiscal
