#pragma once

#include "platform/data/Decimal.h"
#include "platform/ui/QuorinWindow.h"
#include "production/planning/PlannedOrder.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
namespace quorin::data {
class DBGrid;
class SimpleDataSet;
} // namespace quorin::data

namespace quorin::production {

// Plans a production order: a finished product with a formula and a quantity, one
// marked raw-material lot per material, then one save that reserves the lots and
// writes the order's rows.
class Tfrm_ordemProducao : public QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_ordemProducao(QWidget *parent = nullptr);
    ~Tfrm_ordemProducao() override;

    QLineEdit *edtNumOP;
    QLineEdit *edtDtFab;
    QGroupBox *GrpBxProdAcab;
    QLineEdit *dbEdtCodProd;
    QComboBox *DBLookupComboBox1;
    QLineEdit *dbEdtQtdEmb;
    QLineEdit *dbEdtCodRef;
    QLineEdit *edtQtdProAcab;
    BitmapButton *BtBtnProcessar;
    QGroupBox *GrpBxProdForm;
    data::DBGrid *DBGrid1;
    QGroupBox *GrpBxEstDisp;
    data::DBGrid *DBGrid2;
    BitmapButton *btnSalvar;
    BitmapButton *btnCancelar;
    BitmapButton *btnSair;
    BitmapButton *BtBtnNova;
    BitmapButton *btnValidar;
    data::Decimal custo_acumulado;

    void FormShow() override;
    void BtBtnNovaClick();
    void edtQtdProAcabExit();
    void BtBtnProcessarClick();
    void toggleMark(); // the space bar in DBGrid1
    void btnValidarClick();
    void btnSalvarClick();
    void btnCancelarClick();

private:
    void productChosen(int index);
    // The product or quantity changed after "Processar": its lots are no longer theirs.
    void dropProcessed();
    QVector<LotChoice> listedLots() const;
    void closeLists();

    std::unique_ptr<data::SimpleDataSet> cdsMatPrimDisp;
    // What "Processar" listed the lots for: saving uses these, not the fields.
    int m_processedProduct = 0;
    data::Decimal m_processedQuantity;
    QString m_processedSterilisation;
    bool m_processed = false;
    SearchKeys *m_choice; // the product and quantity "Processar" listed the lots for
};

} // namespace quorin::production

extern quorin::production::Tfrm_ordemProducao *frm_ordemProducao;
