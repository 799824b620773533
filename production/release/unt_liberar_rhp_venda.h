#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"
#include "production/release/ReleaseFigures.h"

class QLineEdit;
class QPushButton;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class DBGrid;
}

// "Liberar RHP para venda": releases an RHP whose sterility report was approved into
// the finished-lot stock, booking its secondary materials, and prints its labels.
class Tfrm_liberar_rhp_venda : public quorin::QuorinWindow
{
    Q_OBJECT
    Q_PROPERTY(QString rhp_etiqueta MEMBER rhp_etiqueta)
    Q_PROPERTY(QString linhas_etiqueta MEMBER linhas_etiqueta)
public:
    explicit Tfrm_liberar_rhp_venda(QWidget *parent = nullptr);

    QLineEdit *edtNumRHP;
    QPushButton *BtBtnBusca;
    quorin::data::DBGrid *DBGrid1; // the RHP
    quorin::data::DBGrid *DBGrid2; // its losses and leftovers
    quorin::data::DBGrid *DBGrid3; // the secondary-material lots
    QLineEdit *edtQtdFinal;
    QLineEdit *edtQtdCxs;
    QLineEdit *edtQtdSobra;
    QPushButton *btnValidar;
    QPushButton *btnSalvar;
    QPushButton *BitBtn2;
    QPushButton *btnSair;

    // The label prompts' values, kept between prints; the label dataset reads them.
    QString rhp_etiqueta;    // the RHP entered
    QString linhas_etiqueta; // the label rows of the print
    // The label count entered last, preset at the next print.
    QString etiquetas_informadas;

    // Marks the secondary lots: 1 all chosen, 2 none, 3 each toggled.
    void marca_itens(int modo);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Held under its global name while it exists: the report datasets read it.
    quorin::commercial::HeldAsGlobal m_held{QStringLiteral("frm_liberar_rhp_venda"), this};
    void BtBtnBuscaClick();
    void btnValidarClick();
    void btnSalvarClick();
    void BitBtn2Click();
    void clearSearch();
    void toggleCurrentLot();

    QString m_searchedRhp; // the RHP the lists show
    quorin::SearchKeys *m_keys; // the RHP field, which the lists follow
    quorin::production::ReleaseFigures m_figures; // of the searched RHP
};

extern Tfrm_liberar_rhp_venda *frm_liberar_rhp_venda;
