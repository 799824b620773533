/*
 * Builds the frame of production report windows: a grid for the subclass's controls, a print
 * button that runs the subclass's print() behind the error guard, and a cancel button that closes
 * the window. The helpers add labelled date pickers and pass parameters and report names to the
 * current report target. m_global keeps the window under its global name while it exists.
 */
#include "production/reports/ProductionReportWindow.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quorin::production {

ProductionReportWindow::ProductionReportWindow(const QString &globalName, const QString &caption,
                                               const QString &printButton, QWidget *parent)
    : QuorinWindow(parent), m_global(globalName, this)
{
    setObjectName(globalName);
    setWindowTitle(caption);
    auto *main = new QVBoxLayout(this);
    m_body = new QGridLayout();
    main->addLayout(m_body);
    main->addStretch();

    m_print = new BitmapButton(QStringLiteral("Imprimir"), this, BitmapButton::Ok);
    m_print->setObjectName(printButton);
    m_cancel = new BitmapButton(BitmapButton::Cancel, this);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(m_cancel);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    main->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

// The label goes in the given row and the picker in the next one, so each picker takes two grid
// rows.
QDateEdit *ProductionReportWindow::addPicker(const QString &name, const QString &label, int row, int column)
{
    auto *picker = datePicker(name, this);
    m_body->addWidget(new QLabel(label, this), row, column);
    m_body->addWidget(picker, row + 1, column);
    return picker;
}

// Sets the range to the whole current month, from day 1 to daysInMonth: 1 to 30 in a 30-day month,
// and 1 to 29 in a leap February.
void ProductionReportWindow::showCurrentMonth(QDateEdit *start, QDateEdit *end)
{
    const QDate today = Clock::today();
    start->setDate(QDate(today.year(), today.month(), 1));
    end->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void ProductionReportWindow::setParameter(const QString &name, const QString &value)
{
    commercial::ReportTarget::current().SetReportParam(name, value);
}

// The date is passed as text in the br::date format.
void ProductionReportWindow::setDateParameter(const QString &name, QDateEdit *picker)
{
    setParameter(name, br::date(picker->date()));
}

void ProductionReportWindow::runReport(const QString &report)
{
    commercial::ReportTarget::current().RunReport(report);
}

} // namespace quorin::production
