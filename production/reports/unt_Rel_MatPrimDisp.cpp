/*
 * Shows the available raw-material report with one radio button per entry of Options. print() runs
 * the report paired with whichever button is checked. The buttons and Options are tied only by
 * position, so the two must keep the same order and length.
 */
#include "production/reports/unt_Rel_MatPrimDisp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_RelMatPrimDisp *frm_RelMatPrimDisp = nullptr;

namespace {
// The options of RdGrpTipoRel and the report each runs.
const QList<QPair<QString, QString>> Options = {
    {QStringLiteral("  Estoque por lote"), QStringLiteral("rptEstLoteDisp")},
    {QStringLiteral("  Agrupado por fornecedor"), QStringLiteral("rptEstMatPrimForn")},
    {QStringLiteral("  Agrupado por produto"), QStringLiteral("rptEstMatPrimProd")},
};
} // namespace

Tfrm_RelMatPrimDisp::Tfrm_RelMatPrimDisp(QWidget *parent)
    : ProductionReportWindow(QStringLiteral("frm_RelMatPrimDisp"), QStringLiteral("Rel. de matéria prima disponível"),
                             QStringLiteral("BitBtn1"), parent)
{
    // A plain QGroupBox, not a button group. The radio buttons are exclusive only because they are
    // siblings inside it, so at most one is checked.
    RdGrpTipoRel = new QGroupBox(QStringLiteral("  Tipo de relatório  "), this);
    RdGrpTipoRel->setObjectName(QStringLiteral("RdGrpTipoRel"));
    auto *items = new QVBoxLayout(RdGrpTipoRel);
    for (const auto &option : Options)
        items->addWidget(new QRadioButton(option.first, RdGrpTipoRel));
    body()->addWidget(RdGrpTipoRel, 0, 0);
}

void Tfrm_RelMatPrimDisp::print()
{
    // Child order follows creation order, which is the Options order. So index i of items names
    // Options[i]. If no button is checked, the loop runs no report.
    const QList<QRadioButton *> items = RdGrpTipoRel->findChildren<QRadioButton *>();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            runReport(Options[i].second);
    }
}
