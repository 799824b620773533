#pragma once

#include "production/reports/LookupWindow.h"

class QLineEdit;

// "Consulta rastreabilidade por lote - Inversa": the order rows of a finished lot with
// their raw materials, raw-material lots and suppliers.
class Tfrm_Cons_Rast_Inv : public quorin::production::LookupWindow
{
    Q_OBJECT
public:
    explicit Tfrm_Cons_Rast_Inv(QWidget *parent = nullptr);

    QLineEdit *edtNumLote;

    void BtBtnBuscaClick() { search(); }

protected:
    void search() override;
};

extern Tfrm_Cons_Rast_Inv *frm_Cons_Rast_Inv;
