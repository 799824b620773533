#pragma once

#include "platform/ui/QuorinWindow.h"

class QPushButton;

// "Recalcula reserva de produtos": recomputes the quantity to invoice of every
// product from the orders neither cancelled nor invoiced.
class Tfrm_recalc_reserva : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_recalc_reserva(QWidget *parent = nullptr);

    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

private:
    void BitBtn1Click();
};

extern Tfrm_recalc_reserva *frm_recalc_reserva;
