#pragma once

#include "platform/ui/QuorinWindow.h"
#include "production/formula/FormulaStore.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
namespace quorin::data {
class DBGrid;
class SimpleDataSet;
} // namespace quorin::data

namespace quorin::production {

// Creates, consults and edits the formula of a finished product. The lines live in
// cdsFormProd until "Salvar", which writes them all (replacing the edited product's
// stored lines) in one transaction.
class Tfrm_formprod : public QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_formprod(QWidget *parent = nullptr);
    ~Tfrm_formprod() override;

    QTabWidget *PageControl1;
    QGroupBox *GroupBox1;
    QLineEdit *edt1_codprodpa;
    QPushButton *btn1_buscaprodpa;
    QLineEdit *edt1_descprodpa;
    QLineEdit *edt_qtdeembalpa;
    QLineEdit *edt_refprodpa;
    QLineEdit *edtQtdProAcab;
    QRadioButton *rbEto;
    QRadioButton *rbRy;
    QGroupBox *GroupBox2;
    QLineEdit *edt1_codprodmp;
    QPushButton *btn1_buscaprodmp;
    QLineEdit *edt1_descprodmp;
    QLineEdit *edt1_qtdeembalmp;
    QLineEdit *edt1_refmp;
    QLineEdit *edtQtdMatPrim;
    QRadioButton *rbPrimaria;
    QRadioButton *rbSecundaria;
    BitmapButton *BitBtn1;
    data::DBGrid *DBGrid1;
    BitmapButton *BitBtn3;
    QRadioButton *rbConsAcabado;
    QRadioButton *rbConsMatPrima;
    QRadioButton *rbConsTodos;
    QGroupBox *GroupBox3;
    QLineEdit *edt_consultaprodacab;
    QPushButton *btn_pesq_consultaprodacab;
    QLineEdit *edt_descconsulta_prodacab;
    QGroupBox *GroupBox4;
    QLineEdit *edt2_matprima;
    QPushButton *btn2_matprima;
    QLineEdit *edt2descprodmatprima;
    BitmapButton *spbConsultar;
    data::DBGrid *DBGrid2;
    BitmapButton *btnSalvar;
    BitmapButton *btnCancelar;
    BitmapButton *btnSair;
    BitmapButton *BtBtnNova;
    BitmapButton *BitBtn2;

    void FormShow() override;
    void BtBtnNovaClick();
    bool checkProduct(QLineEdit *code, const QString &type, const QVector<QLineEdit *> &shown);
    void BitBtn1Click();
    void btnSalvarClick();
    void btnCancelarClick();
    void BitBtn3Click();
    void RadioGroup1Click();
    void spbConsultarClick();
    void BitBtn2Click();
    void limpa_form();

private:
    void setFormulaHeadEditable(bool editable);
    void clearFormula();
    bool formulaInProgress() const;
    void lookupProduct(QLineEdit *code, const QString &type, const std::function<void()> &check, QWidget *next);
    void addLine(int material, const QString &materialName, const FormulaLine &line);
    QVector<FormulaLine> gridLines() const;

    std::unique_ptr<data::SimpleDataSet> cdsConsulta;
    SearchKeys *m_consulted; // the option and codes the consultation ran for
    int m_editedProduct = 0; // the product whose stored formula is being edited, else 0
    QVector<int> m_removed;  // the edited product's materials taken out of the grid
};

} // namespace quorin::production

extern quorin::production::Tfrm_formprod *frm_formprod;
