#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class ClientDataSet;
class DataSet;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Movimentação da situação da RHP": one tab per checkpoint of an RHP after its lot
// (released for sterilisation, back from sterilisation, samples to the sterility test,
// the test report) and one save for the active tab. The first tab works on one RHP,
// the other three on the RHPs of one shipment.
class Tfrm_MovSitOrdemProducao : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_MovSitOrdemProducao(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // Tab 0: "Liberar RHP para esterilização"
    QLineEdit *edtNumRHP;
    QPushButton *BtBtnBusca;
    QLabel *lblCodProduto, *lblDesProduto, *lblReferencia, *lblQuantidade, *lblDataProducao,
        *lblDataVencimento, *lblHorario;
    // Tab 1: "Processar retorno da esterilização"
    QLineEdit *edtNumRemessa;
    QPushButton *btnRetEsterilizacao;
    quorin::data::DBGrid *grdRetEsterilizacao;
    QGroupBox *grpLaudoEsterilizacao;
    QLineEdit *edtNumlaudoEst;
    QLineEdit *edtConfNumlaudoEst;
    // Tab 2: "Enviar amostras para teste de esterilidade"
    QLineEdit *edtNumRemTesteEst;
    QPushButton *btnBuscaRemTesteEst;
    quorin::data::DBGrid *grdEnvTesteEst;
    QGroupBox *grpEmpresaTeste;
    quorin::data::DBLookupComboBox *dbLkpCliente;
    quorin::data::DBEdit *dbEdtCodClie;
    // Tab 3: "Processar retorno do laudo de esterilidade"
    QLineEdit *edtNumRemRetTesteESt;
    QPushButton *btnBuscaRetTesteESt;
    quorin::data::DBGrid *grdRetTesteEst;
    QGroupBox *grpLaudoTeste;
    QLineEdit *edtNumLaudo;
    QLineEdit *edtConfLaudo;
    QGroupBox *RdGrpSitLaudo;
    QRadioButton *rbAprovado;
    QRadioButton *rbReprovado;

    QPushButton *btnSalvar;
    QPushButton *btnSair;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BtBtnBuscaClick();
    void btnRetEsterilizacaoClick();
    void btnBuscaRemTesteEstClick();
    void btnBuscaRetTesteEStClick();
    void btnSalvarClick();
    // Leaving a confirmation field: the two numbers must agree.
    void confirmationLeft(QLineEdit *number, QLineEdit *confirmation);

    // Lists the shipment's RHPs on a tab; false when the field is empty or nothing is listed.
    bool listShipment(QLineEdit *field, const QString &dataSet, const QString &notFound);
    // Reopens a tab's list for the number in its field, which from then on names that list.
    quorin::data::ClientDataSet &listFor(QLineEdit *field, const QString &dataSet, const QString &param,
                                         const QVariant &value, const QString &invalid);
    // The tab's RHP data from the first listed row, or none.
    void showRelease();
    void saveReleaseForSterilisation();
    void saveSterilisationReturn();
    void saveTestDispatch();
    void saveTestReport();
    void closeLists();

    // Per number field, the list its last search reopened.
    QHash<QLineEdit *, quorin::SearchKeys *> m_searched;
};

extern Tfrm_MovSitOrdemProducao *frm_MovSitOrdemProducao;
