#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QLineEdit;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
namespace quorin::data { class DBGrid; }

namespace quorin::production {

// The orders of one plan: a double-click numbers an order's RHP (status 0 to 1); prints
// the RHP in two layouts, which read numero_impressao from this window.
class Tfrm_gerar_RHP : public QuorinWindow
{
    Q_OBJECT
    Q_PROPERTY(QString numero_impressao MEMBER numero_impressao)
public:
    explicit Tfrm_gerar_RHP(QWidget *parent = nullptr);

    QLineEdit *edtNumPP;
    BitmapButton *BtBtnBusca;
    data::DBGrid *DBGrid1;
    data::DBGrid *DBGrid2;
    BitmapButton *btnSair;
    BitmapButton *BitBtn1;
    BitmapButton *BitBtn2;
    QString numero_impressao;

    void BtBtnBuscaClick();
    void DBGrid1DblClick();
    void BitBtn1Click() { print(QStringLiteral("rptRHP")); }
    void BitBtn2Click() { print(QStringLiteral("rptRHP2")); }

private:
    void list();
    void print(const QString &report);

    commercial::HeldAsGlobal m_global;
    SearchKeys *m_keys; // the plan number
};

} // namespace quorin::production

extern quorin::production::Tfrm_gerar_RHP *frm_gerar_RHP;
