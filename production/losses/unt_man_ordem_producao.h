#pragma once

#include "platform/ui/QuorinWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class CodeLookupPair;
class DBGrid;
class DBLookupComboBox;
} // namespace quorin::data

// "Movimentação de perdas/sobras na Ordem de Produção": records loss, leftover and
// test movements against an open RHP (status 1 to 5). Movements are only added.
class Tfrm_ManOrdemProducao : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_ManOrdemProducao(QWidget *parent = nullptr);
    ~Tfrm_ManOrdemProducao() override;

    QLineEdit *edtNumRHP;
    QPushButton *BtBtnBusca;
    quorin::data::DBGrid *DBGrdPerdas;
    QLineEdit *edtCodFase;
    quorin::data::DBLookupComboBox *DBLkpCmbBxFase;
    QLineEdit *edtOperacao;
    QLineEdit *edtQtdPerda;
    QLineEdit *edtObsPerda;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnSair;

    void BtBtnBuscaClick();
    void btnSalvarClick();
    void btnCancelarClick();

    // The RHP that the last search found; losses are recorded against it.
    QString foundRhp() const { return m_foundRhp; }

protected:
    void FormShow() override;

private:
    void search();
    // Clears what the last search found and turns the save off until the next one.
    void dropSearch();
    void showOrder();
    void listMovements();
    void showPhaseSign();

    quorin::data::CodeLookupPair *m_phase;
    quorin::SearchKeys *m_keys;
    QList<QLabel *> m_orderLabels;
    QString m_foundRhp;
};

extern Tfrm_ManOrdemProducao *frm_ManOrdemProducao;
