/*
 * Fills a base filter window from the spec registered under the given class name: its title, both
 * button captions and both dates set to today. Print runs the spec's report, Cancel rejects, and
 * showing the window shows the spec's notice.
 */
#include "commercial/filterwindows/unt_filtro_heirs.h"

#include "commercial/filterwindows/FilterControls.h"
#include "commercial/filterwindows/FilterPrint.h"

#include <QDateEdit>
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"

namespace quorin::commercial {

FiltroHeir::FiltroHeir(const QString &className, QWidget *parent)
    : TFrm_filtro(parent), m_spec(*findFilterWindowSpec(className)), m_global(m_spec.globalName, this)
{
    setObjectName(m_spec.globalName);
    setWindowTitle(m_spec.caption);
    BitBtn1->setText(m_spec.printCaption);
    BitBtn2->setText(m_spec.cancelCaption);
    DateTimePicker1->setDate(Clock::today());
    DateTimePicker2->setDate(Clock::today());
}

void FiltroHeir::BitBtn1Click()
{
    printReport(this, m_spec);
}

void FiltroHeir::BitBtn2Click()
{
    reject();
}

void FiltroHeir::FormShow()
{
    showNoticeOnShow(m_spec);
}

} // namespace quorin::commercial
