#pragma once

#include "platform/data/Decimal.h"
#include "platform/ui/QuorinWindow.h"

#include <QHash>

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class ClientDataSet;
class CodeLookupPair;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Cadastra custo e margem do produto": the margin and the cost per box of one product.
// The pages show the product searched only: another company or product typed drops it,
// and "&Salvar" waits for the next search.
class Tfrm_cue_margem : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_cue_margem(QWidget *parent = nullptr);

    QLineEdit *edtCodEmp;
    QLineEdit *edtCodProduto;
    quorin::data::DBLookupComboBox *DBLkpCBxProduto;
    QPushButton *SpdBttnPesquisa;
    QTabWidget *PageControl1;
    QWidget *TabMargem, *TabCusto, *TabConsulta, *TabEstoque;
    QLineEdit *edtNovaMargem;
    QLineEdit *edtNovoCusto;
    QLineEdit *edtNovoEstoque;
    quorin::data::DBGrid *DBGrid1;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnSair;

    // A value shown on a page ("TabMargem.MARGEM"), by page and column.
    QLineEdit *shown(const QString &page, const QString &column) const;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpdBttnPesquisaClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void showProduct();
    void dropProduct();
    quorin::data::ClientDataSet &product() const;

    quorin::data::CodeLookupPair *m_product;
    quorin::SearchKeys *m_keys;
    QHash<QString, QLineEdit *> m_shown;
};

extern Tfrm_cue_margem *frm_cue_margem;
