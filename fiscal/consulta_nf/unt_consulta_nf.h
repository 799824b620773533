#pragma once

#include "fiscal/consulta_nf/InvoiceQueryWindow.h"

// The outgoing invoices of a customer.
class Tfrm_consulta_nf : public quorin::fiscal::InvoiceQueryWindow
{
    Q_OBJECT
public:
    explicit Tfrm_consulta_nf(QWidget *parent = nullptr);
};

// The incoming invoices of a supplier.
class Tfrm_consulta_nf_entrada : public quorin::fiscal::InvoiceQueryWindow
{
    Q_OBJECT
public:
    explicit Tfrm_consulta_nf_entrada(QWidget *parent = nullptr);
};

extern Tfrm_consulta_nf *frm_consulta_nf;
extern Tfrm_consulta_nf_entrada *frm_consulta_nf_entrada;
