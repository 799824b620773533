#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QLineEdit;
namespace quorin { class BitmapButton; }
namespace quorin::data { class DBGrid; }

namespace quorin::production {

// Lists the orders waiting for a plan, gives them all one new plan number and prints a
// plan; the plan print reads numero_impressao from this window.
class Tfrm_GerarPP : public QuorinWindow
{
    Q_OBJECT
    Q_PROPERTY(QString numero_impressao MEMBER numero_impressao)
public:
    explicit Tfrm_GerarPP(QWidget *parent = nullptr);

    QLineEdit *edtNumPP;
    QLineEdit *edtDtGeracaoPP;
    data::DBGrid *DBGrid1;
    BitmapButton *btnSalvar;
    BitmapButton *btnCancelar;
    BitmapButton *btnSair;
    BitmapButton *BtBtnNova;
    BitmapButton *BitBtn1;
    QString numero_impressao;

    void FormShow() override;
    void BtBtnNovaClick();
    void btnSalvarClick();
    void BitBtn1Click();

private:
    commercial::HeldAsGlobal m_global;
};

} // namespace quorin::production

extern quorin::production::Tfrm_GerarPP *frm_GerarPP;
