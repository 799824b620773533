#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QLineEdit;
class QPushButton;
namespace quorin::data {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Gera Remessa para Esterilização": sends the lots released for sterilisation to the
// outside steriliser as one shipment with the steriliser's commercial order, and
// prints a shipment.
class Tfrm_GeraRemessaEsterilizacao : public quorin::QuorinWindow
{
    Q_OBJECT
    Q_PROPERTY(QString numero_impressao MEMBER numero_impressao)
public:
    explicit Tfrm_GeraRemessaEsterilizacao(QWidget *parent = nullptr);

    quorin::data::DBGrid *DBGrid1;
    QLineEdit *edtNumRemessa;
    QLineEdit *edtDtEnvio;
    quorin::data::DBLookupComboBox *dbLkpCliente;
    quorin::data::DBEdit *dbEdtCodClie;
    QLineEdit *edtQtdCx;
    QLineEdit *edtVlrUnit;
    QLineEdit *edtTotNota;
    quorin::data::DBLookupComboBox *dbLkpTransportadora;
    quorin::data::DBEdit *DBEdtCodTransportador;
    QPushButton *BtBtnNova;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *BtBtnRemessa;
    QPushButton *btnSair;

    // The shipment number entered at the last print prompt; the shipment print reads it.
    QString numero_impressao;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Held under its global name while it exists: the report datasets read it.
    quorin::commercial::HeldAsGlobal m_held{QStringLiteral("frm_GeraRemessaEsterilizacao"), this};
    void BtBtnNovaClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void BtBtnRemessaClick();
    void edtQtdCxExit();
    void edtVlrUnitExit();
    void showTotal();

    int m_shipment = 0; // taken by "&Nova"
};

extern Tfrm_GeraRemessaEsterilizacao *frm_GeraRemessaEsterilizacao;
