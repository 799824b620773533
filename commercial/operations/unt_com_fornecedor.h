#pragma once

#include "commercial/operations/ComplementWindow.h"

// "Cadastra complemento fornecedor": what a carrier charges a company.
class Tfrm_com_fornecedor : public quorin::commercial::ComplementWindow
{
    Q_OBJECT
public:
    explicit Tfrm_com_fornecedor(QWidget *parent = nullptr);
};

extern Tfrm_com_fornecedor *frm_com_fornecedor;
