#pragma once

#include "platform/ui/QuorinWindow.h"

class QLineEdit;
class QPushButton;
namespace quorin::data {
class DBEdit;
}

// "Altera código produto": sets the product code counter (CONTROL_NUM "COD_PRODUTO")
// to a new value.
class Tfrm_altcodproduto : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_altcodproduto(QWidget *parent = nullptr);

    quorin::data::DBEdit *DBText1; // "Cód. Atual:"
    QLineEdit *Edit1;              // "Novo Cód.:"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void FormShow() override;

private:
    void BitBtn1Click();
};

extern Tfrm_altcodproduto *frm_altcodproduto;
