#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QList>

class QLineEdit;
class QPushButton;
namespace quorin::data {
class CodeLookupPair;
class DBLookupComboBox;
} // namespace quorin::data

namespace quorin::commercial {

// What the freight entry and write-off windows share: the company and the carrier (a
// code beside a combo over its list), the invoice number and series, the save and
// exit buttons, and how these sit in the window.
class FreightWindow : public QuorinWindow
{
    Q_OBJECT
public:
    QLineEdit *dbedtcodemp;
    data::DBLookupComboBox *DBLkpCBxEmp;
    QLineEdit *dbedtcodforn;
    data::DBLookupComboBox *DBLkpCBxForn;
    QLineEdit *edtNumNF = nullptr;
    QLineEdit *edtSerie = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    FreightWindow(const QString &name, const QString &caption, QWidget *parent);

    // The invoice number and its series (two characters, in capitals).
    void addInvoiceKeys();
    // Company; carrier with its search button; the carrier's box; invoice number and
    // series with their search button; the boxes; then the save and exit buttons.
    // The carrier's search button and box may be missing.
    void layOut(QWidget *carrierSearch, QWidget *carrierBox, QWidget *invoiceSearch, const QList<QWidget *> &boxes);
    // Lists the companies and the carriers and blanks both; the combos become as wide
    // as their longest name.
    void prepareCompanyAndCarrier();

    data::CodeLookupPair *m_company;
    data::CodeLookupPair *m_carrier;
};

} // namespace quorin::commercial
