#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/operations/ComplementWindow.h"

// "Cadastra complemento cliente": a customer's personal, commercial and bank
// references, and the print of its record sheet, whose dataset reads the customer
// code from this window.
class Tfrm_comp_cliente : public quorin::commercial::ComplementWindow
{
    Q_OBJECT
public:
    explicit Tfrm_comp_cliente(QWidget *parent = nullptr);

    QPushButton *btnImprimir;

private:
    void btnImprimirClick();

    quorin::commercial::HeldAsGlobal m_held;
};

extern Tfrm_comp_cliente *frm_comp_cliente;
