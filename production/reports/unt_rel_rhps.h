#pragma once

#include "production/reports/ProductionReportWindow.h"

class QCheckBox;
class QGroupBox;

// "Rel. de RHP's por situação": the orders whose status lies in the chosen range and
// whose plan date lies in the period ("rptOPAberto"). The chosen range is kept in
// status_inicial and status_final, which the report dataset reads.
class Tfrm_rel_rhps : public quorin::production::ProductionReportWindow
{
    Q_OBJECT
    Q_PROPERTY(int status_inicial MEMBER status_inicial)
    Q_PROPERTY(int status_final MEMBER status_final)
public:
    explicit Tfrm_rel_rhps(QWidget *parent = nullptr);

    // The options of RdGrpOp with their status ranges, in order.
    struct StatusRange {
        const char *option;
        int first;
        int last;
    };
    static const QVector<StatusRange> &statusRanges();

    QGroupBox *RdGrpOp;
    QCheckBox *ChckBxData;
    QDateEdit *DtTmPckrIni;
    QDateEdit *DtTmPckrFim;
    int status_inicial = 0;
    int status_final = 0;

    void ChckBxDataClick();

protected:
    void FormShow() override;
    void print() override;
};

extern Tfrm_rel_rhps *frm_rel_rhps;
