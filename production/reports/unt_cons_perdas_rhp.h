#pragma once

#include "production/reports/LookupWindow.h"

class QDateEdit;
class QLineEdit;

// "Consulta movimentos realizados de perdas/sobras na RHP": the loss, leftover and
// test movements of the period, of the RHPs whose number begins with the typed text
// (every RHP when blank), one row per movement.
class Tfrm_Cons_Perdas_RHP : public quorin::production::LookupWindow
{
    Q_OBJECT
public:
    explicit Tfrm_Cons_Perdas_RHP(QWidget *parent = nullptr);

    QLineEdit *edtNumRHP;
    QDateEdit *dtInicial;
    QDateEdit *dtFinal;

    void BtBtnBuscaClick() { search(); }

protected:
    void FormShow() override;
    void search() override;
};

extern Tfrm_Cons_Perdas_RHP *frm_Cons_Perdas_RHP;
