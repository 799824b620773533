/*
 * Prints the production losses report for a date period. The pickers start on the current month at
 * every show, and print() passes them as dt_inicio and dt_fim before running rptRelPerdas.
 */
#include "production/reports/unt_rel_perdas.h"

Tfrm_rel_perdas *frm_rel_perdas = nullptr;

Tfrm_rel_perdas::Tfrm_rel_perdas(QWidget *parent)
    : ProductionReportWindow(QStringLiteral("frm_rel_perdas"), QStringLiteral("Rel. de perdas na produção"),
                             QStringLiteral("BtBtnRelPerdas"), parent)
{
    DateTimePicker1 = addPicker(QStringLiteral("DateTimePicker1"), QStringLiteral("Data Inicial"), 0, 0);
    DateTimePicker2 = addPicker(QStringLiteral("DateTimePicker2"), QStringLiteral("Data Final"), 0, 1);
}

void Tfrm_rel_perdas::FormShow()
{
    // The period is reset to the whole current month each time the window is shown.
    showCurrentMonth(DateTimePicker1, DateTimePicker2);
}

void Tfrm_rel_perdas::print()
{
    // Both dates come straight from the pickers. Nothing checks that the start is not after the
    // end.
    setDateParameter(QStringLiteral("dt_inicio"), DateTimePicker1);
    setDateParameter(QStringLiteral("dt_fim"), DateTimePicker2);
    runReport(QStringLiteral("rptRelPerdas"));
}
