#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QList>

class CompanyField;
class QLineEdit;
class QPushButton;
namespace quorin::data {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data
namespace quorin::fiscal {
struct ListedInvoice;
}
namespace quorin {
class SearchKeys;
}

// "Consulta/Cancela Nota Fiscal de Saída": finds a valid outgoing invoice by company,
// number and series, shows its header, items and open receivables and, once
// confirmed, cancels it with its order, items, stock and receivables. A search field
// changed after the search drops the invoice found: only the invoice on screen can be
// cancelled.
class Tfrm_cancela_nf : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_cancela_nf(QWidget *parent = nullptr);
    ~Tfrm_cancela_nf() override;

    quorin::data::DBEdit *dbedtCodEmp;
    quorin::data::DBLookupComboBox *DBLkpCBxRazaoEmp;
    QLineEdit *edtCodNF;
    QLineEdit *edtSerieNF;
    QPushButton *SpeedButton1;
    quorin::data::DBGrid *DBGrdItensNf;
    quorin::data::DBGrid *DBGrdTitulos;
    QPushButton *btnCancelanf;
    QPushButton *btnSair;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton1Click();
    void btnCancelanfClick();
    void edtCodNFExit();
    void search();
    quorin::fiscal::ListedInvoice listed() const;
    void resetDataSets();
    void dropInvoice();

    CompanyField *m_company;
    quorin::SearchKeys *m_keys;
    QList<quorin::data::DBEdit *> m_headerTexts;
};

extern Tfrm_cancela_nf *frm_cancela_nf;
