/*
 * Derives the purchase suggestion's start date from the end date and the number of sales days,
 * then passes the parameters and runs the spec's first report.
 */
#include "commercial/filterwindows/unt_sugcompras.h"

#include "commercial/filterwindows/FilterPrint.h"
#include "commercial/filterwindows/ReportTarget.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace quorin::commercial {

Tfrm_sugcompras::Tfrm_sugcompras(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_sugcompras")), parent)
{
    DateTimePicker1->setEnabled(false);
}

void Tfrm_sugcompras::BitBtn1Click()
{
    checkCodes(this, definition());
    const int salesDays = findChild<QLineEdit *>(QStringLiteral("edtDiasVenda"))->text().toInt();
    // An end day D with 30 sales days gives D-30; text that is not a number reads as 0, so the
    // start equals the end.
    DateTimePicker1->setDate(DateTimePicker2->date().addDays(-salesDays));
    // Runs when the method leaves, including on a failure, and checks the second radio button of
    // RadioGroup1.
    const auto resetChoice = qScopeGuard([this] {
        findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>().at(1)->setChecked(true);
    });
    passParameters(this, definition());
    ReportTarget::current().RunReport(definition().reports.front());
}

} // namespace quorin::commercial
