#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace quorin { class BitmapButton; }

namespace quorin::commercial {

// Average sale price per product, for one seller or all; a user bound to a seller
// sees only that seller.
class Tfrm_prcmedio2 : public QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_prcmedio2(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QDateEdit *DateTimePicker1;
    QLabel *Label2;
    QDateEdit *DateTimePicker2;
    QGroupBox *GroupBox2;
    QLineEdit *edt_codvendedor;
    QPushButton *btn_buscavendedor;
    QLineEdit *edt_nomevendedor;
    QGroupBox *GroupBox3;
    BitmapButton *btnGerar;
    BitmapButton *BitBtn1;

    void FormShow() override;
    void edt_codvendedorExit();
    void btn_buscavendedorClick();
    void btnGerarClick();

private:
    HeldAsGlobal m_global;
};

} // namespace quorin::commercial
