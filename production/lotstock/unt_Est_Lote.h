#pragma once

#include "platform/ui/QuorinWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class CodeLookupPair;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data
namespace quorin::production {
struct LotEntry;
}

// "Manutenção de estoque por lote": enters new raw-material lots of the searched
// product and corrects the available quantity of a lot after a count.
class Tfrm_Est_Lote : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_Est_Lote(QWidget *parent = nullptr);
    ~Tfrm_Est_Lote() override;

    QLineEdit *edtemp;
    QLineEdit *edtCodProd;
    quorin::data::DBLookupComboBox *DBLkpCmbBxProd;
    QPushButton *SpeedButton1;
    QTabWidget *PageControl1;
    QWidget *TbShtConsulta;
    QWidget *TbShtIncluir;
    QWidget *TbShtManutencao;
    quorin::data::DBGrid *DBGrid1;
    QLineEdit *edtCodForn;
    quorin::data::DBLookupComboBox *DBLkpCmbBxForn;
    QLineEdit *edtQtdEst;
    QLineEdit *edtNumLote;
    QLineEdit *edtVlrCue;
    QLineEdit *edtCodForn2;
    quorin::data::DBLookupComboBox *DBLkpCmbBxForn2;
    QLineEdit *edtQtdEst2;
    QLineEdit *edtNumLote2;
    QLineEdit *edtVlrCue2;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnSair;
    QPushButton *btnNova;

    void btnNovaClick();
    void SpeedButton1Click();
    void btnSalvarClick();
    void btnCancelarClick();

private:
    QWidget *lotTab(const QString &name, const QString &caption, QLineEdit *&supplierCode,
                    quorin::data::DBLookupComboBox *&supplierName, QLineEdit *&quantity, QLineEdit *&lot,
                    QLineEdit *&cost, bool correction);
    void showProduct();
    void insertLot();
    void correctLot();
    // Back to idle: no product listed, "&Salvar" off, "&Nova" on.
    void finish();
    // A lot tab's quantity and cost back to "0" and, when given, its lot number emptied;
    // a save resets only its own tab, so what was typed on the other one stays.
    static void resetTab(QLineEdit *quantity, QLineEdit *cost, QLineEdit *lot);
    quorin::production::LotEntry entryOf(QLineEdit *supplierCode, QLineEdit *quantity, QLineEdit *lot,
                                         QLineEdit *cost) const;

    quorin::data::CodeLookupPair *m_product;
    quorin::data::CodeLookupPair *m_supplier;
    quorin::data::CodeLookupPair *m_supplier2;
    quorin::SearchKeys *m_keys; // the company and product searched
    QList<QLabel *> m_productLabels; // code, description and reference on both lot tabs
};

extern Tfrm_Est_Lote *frm_Est_Lote;
