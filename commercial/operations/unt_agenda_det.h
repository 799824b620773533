#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QHash>
#include <QTime>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class DBGrid;
class DBLookupComboBox;
class SimpleDataSet;
} // namespace quorin::data

// "C R M": records one contact with the customer selected in the agenda, with the
// customer's contact history, invoices, receivables and a price table at hand.
class Tfrm_agenda_det : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_agenda_det(QWidget *parent = nullptr);
    ~Tfrm_agenda_det() override;

    // Reason codes of the radio group, in its order.
    static const QStringList Reasons;

    QLineEdit *EdtTempo;
    QTimer *Timer1;
    QDateEdit *DtTmPckrProxContato;
    QGroupBox *DBRdGrpMotivoContato;
    QButtonGroup *reasons;
    QLineEdit *DBEdtNomeContato;
    QPlainTextEdit *DBMmObs;
    QLabel *lblCaracteres;
    QGroupBox *grpUltimoAtendimento;
    QPlainTextEdit *DBMmUltAtend;
    QLineEdit *edtDtAgenda, *edtHoraAgenda, *DBEdtCodAgenda;
    QPushButton *BitBtn1;
    QDateEdit *dtInicial, *dtFinal, *dtPedInicial, *dtPedFinal;
    QPushButton *SpdBttnConsHis, *SpdBttnPedido, *spbConsultar;
    quorin::data::DBGrid *grdHistorico, *grdNotas, *grdItens, *grdFinanceiro, *grdPrecos;
    QPlainTextEdit *DBMmHistorico;
    quorin::data::DBLookupComboBox *DBLkpCBxTabela;
    QLineEdit *dbedtCodTab, *edtDescProd;
    QCheckBox *chkEstoque, *chkZebrado;
    quorin::data::SimpleDataSet *cdsConsClie, *cdsUltAten, *cdsConsHist;

    // A read-only customer value of the top panel, by column.
    QLineEdit *customerField(const QString &column) const { return m_customer.value(column); }
    int TempoAtendimento() const { return m_seconds; }

protected:
    void FormShow() override;
    // However the window ends, the invoices, items, receivables and prices it read into
    // the commercial module are closed: the next customer and the price query start clean.
    void done(int result) override;
    // Closed by the window manager (Alt+F4, its close button) while the contact is
    // being recorded: asked as a cancel, so typed entries are not dropped unasked.
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void failLoading();
    void Timer1Timer();
    void DBMmObsChange();
    void BitBtn1Click();
    void SpdBttnConsHisClick();
    void SpdBttnPedidoClick();
    // The items of the current invoice; none when no invoice is listed.
    void showInvoiceItems();
    void releaseSharedLists();
    void spbConsultarClick();

    QHash<QString, QLineEdit *> m_customer;
    quorin::SearchKeys *m_historyKeys, *m_invoiceKeys, *m_priceKeys;
    int m_seconds = 0;
    int m_number = 0;
    bool m_recording = false; // loaded and not finished yet
    QDate m_day;
    QTime m_time;
};

extern Tfrm_agenda_det *frm_agenda_det;
