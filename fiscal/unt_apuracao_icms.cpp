/*
 * Shows a window with two dates that start on the current month's first and last day. Printing
 * checks that both dates fall in the same month. It then runs rptApuracaoICMS with the dates as
 * the text parameters dtinicial and dtfinal.
 */
#include "fiscal/unt_apuracao_icms.h"

#include "commercial/filterwindows/ReportTarget.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/unt_auxiliar.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

Tfrm_apuracao_icms *frm_apuracao_icms = nullptr;

Tfrm_apuracao_icms::Tfrm_apuracao_icms(QWidget *parent)
    : QuorinWindow(parent), m_held(QStringLiteral("frm_apuracao_icms"), this)
{
    setObjectName(QStringLiteral("frm_apuracao_icms"));
    setWindowTitle(QStringLiteral("Resumo de apuração do ICMS"));

    DateTimePicker1 = quorin::datePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = quorin::datePicker(QStringLiteral("DateTimePicker2"), this);
    BtBtnprzmd = new quorin::BitmapButton(QStringLiteral("Imprimir"), this, quorin::BitmapButton::Ok);
    BtBtnprzmd->setObjectName(QStringLiteral("BtBtnprzmd"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("Cancelar"), this, quorin::BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(quorin::boldLabel(QStringLiteral("Label1"), QStringLiteral("Data Inicial"), this), 0, 0);
    grid->addWidget(quorin::boldLabel(QStringLiteral("Label2"), QStringLiteral("Data Final"), this), 0, 1);
    grid->addWidget(DateTimePicker1, 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    grid->addWidget(BtBtnprzmd, 2, 0);
    grid->addWidget(BitBtn2, 2, 1);

    connect(BtBtnprzmd, &QPushButton::clicked, this, quorin::guarded([this] { BtBtnprzmdClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_apuracao_icms::FormShow()
{
    const QDate today = quorin::Clock::today();
    // On the 17th of a 30-day month, the pickers show day 1 and day 30 of that month.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void Tfrm_apuracao_icms::BtBtnprzmdClick()
{
    // Only the month numbers are compared, as the users know it.
    if (DateTimePicker1->date().month() != DateTimePicker2->date().month())
        mensagem_aborta(QStringLiteral("Período precisa estar dentro do mesmo mês."));
    auto &report = quorin::commercial::ReportTarget::current();
    // Both dates go to the report as text formatted by quorin::br::date, not as date values.
    report.SetReportParam(QStringLiteral("dtinicial"), quorin::br::date(DateTimePicker1->date()));
    report.SetReportParam(QStringLiteral("dtfinal"), quorin::br::date(DateTimePicker2->date()));
    report.RunReport(QStringLiteral("rptApuracaoICMS"));
}
