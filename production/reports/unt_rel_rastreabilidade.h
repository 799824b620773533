#pragma once

#include "production/reports/ProductionReportWindow.h"

class QLineEdit;

// "Rastreabilidade por lote": the invoices and customers that received a finished lot
// ("rptRastreabilidade").
class Tfrm_rastreabilidade : public quorin::production::ProductionReportWindow
{
    Q_OBJECT
public:
    explicit Tfrm_rastreabilidade(QWidget *parent = nullptr);

    QLineEdit *edtNumLote;

protected:
    void print() override;
};

extern Tfrm_rastreabilidade *frm_rastreabilidade;
