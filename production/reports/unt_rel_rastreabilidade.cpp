/*
 * Prints the traceability report for one finished lot. The constructor lays a labelled lot field
 * into the shared body. print() refuses a blank lot, then passes the trimmed lot as NUM_LOTE to
 * rptRastreabilidade.
 */
#include "production/reports/unt_rel_rastreabilidade.h"

#include "platform/ui/Controls.h"
#include "production/windows/WindowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Tfrm_rastreabilidade *frm_rastreabilidade = nullptr;

Tfrm_rastreabilidade::Tfrm_rastreabilidade(QWidget *parent)
    : ProductionReportWindow(QStringLiteral("frm_rastreabilidade"), QStringLiteral("Rastreabilidade por lote"),
                             QStringLiteral("BitBtn1"), parent)
{
    edtNumLote = new QLineEdit(this);
    edtNumLote->setObjectName(QStringLiteral("edtNumLote"));
    edtNumLote->setToolTip(QStringLiteral("Informe o número do lote"));
    edtNumLote->setMaxLength(20);
    // Typed letters are taken through upperCaseValidator, so the lot reaches NUM_LOTE in the form
    // the validator leaves it.
    edtNumLote->setValidator(quorin::upperCaseValidator(edtNumLote));
    body()->addWidget(new QLabel(QStringLiteral("Número do lote"), this), 0, 0);
    body()->addWidget(edtNumLote, 1, 0);
}

void Tfrm_rastreabilidade::print()
{
    // A blank lot would print an empty report.
    if (!quorin::production::lotTyped(edtNumLote))
        return;
    // Trimmed here as well as in lotTyped, so surrounding spaces never reach the report.
    setParameter(QStringLiteral("NUM_LOTE"), edtNumLote->text().trimmed());
    runReport(QStringLiteral("rptRastreabilidade"));
}
