#pragma once

#include "production/reports/ProductionReportWindow.h"

class QGroupBox;

// "Rel. de matéria prima disponível": the raw-material lots with quantity left, per
// lot, per supplier or per product, as the option chosen says; none chosen, nothing
// runs.
class Tfrm_RelMatPrimDisp : public quorin::production::ProductionReportWindow
{
    Q_OBJECT
public:
    explicit Tfrm_RelMatPrimDisp(QWidget *parent = nullptr);

    QGroupBox *RdGrpTipoRel;

protected:
    void print() override;
};

extern Tfrm_RelMatPrimDisp *frm_RelMatPrimDisp;
