#pragma once

#include "production/reports/ProductionReportWindow.h"

// "Rel. de perdas na produção": the losses, leftovers and test samples of the period
// per phase ("rptRelPerdas").
class Tfrm_rel_perdas : public quorin::production::ProductionReportWindow
{
    Q_OBJECT
public:
    explicit Tfrm_rel_perdas(QWidget *parent = nullptr);

    QDateEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;

protected:
    void FormShow() override;
    void print() override;
};

extern Tfrm_rel_perdas *frm_rel_perdas;
