/*
 * Prints the RHP report filtered by a status range and a plan-date period. The radio buttons are
 * built from statusRanges() in order, and print() maps the checked index back to that table's
 * first and last status. These are stored in the status_inicial and status_final properties and
 * also passed as stini and Stfim, beside the two picker dates. ChckBxDataClick switches the period
 * between the current month and a span reaching about 55 years back.
 */
#include "production/reports/unt_rel_rhps.h"

#include "platform/core/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_rel_rhps *frm_rel_rhps = nullptr;

namespace {
// " Todas as datas" reaches this far back.
constexpr int AllDatesDays = 20000;
} // namespace

const QVector<Tfrm_rel_rhps::StatusRange> &Tfrm_rel_rhps::statusRanges()
{
    // Each entry is an inclusive status range. The first, "Todas (Exceto Finalizada)", spans 0 to
    // 5 and so leaves out only 6. Every other entry names a single status.
    static const QVector<StatusRange> ranges = {
        {"  Todas (Exceto Finalizada)", 0, 5}, {"  Aguardando gerar RHP", 0, 0},
        {"  Em produção", 1, 1},               {"  A esterilizar", 2, 2},
        {"  Esterilizada", 3, 3},              {"  Aguardando laudo", 4, 4},
        {"  Encaixotamento/Celofanagem", 5, 5}, {"  Finalizada", 6, 6},
    };
    return ranges;
}

Tfrm_rel_rhps::Tfrm_rel_rhps(QWidget *parent)
    : ProductionReportWindow(QStringLiteral("frm_rel_rhps"), QStringLiteral("Rel. de RHP's por situação"),
                             QStringLiteral("BitBtn1"), parent)
{
    RdGrpOp = new QGroupBox(QStringLiteral("  Selecione a situação desejada    "), this);
    RdGrpOp->setObjectName(QStringLiteral("RdGrpOp"));
    auto *options = new QVBoxLayout(RdGrpOp);
    for (const StatusRange &range : statusRanges())
        options->addWidget(new QRadioButton(QString::fromUtf8(range.option), RdGrpOp));

    auto *period = new QGroupBox(QStringLiteral("  Período  "), this);
    ChckBxData = new QCheckBox(QStringLiteral(" Todas as datas"), period);
    ChckBxData->setObjectName(QStringLiteral("ChckBxData"));
    DtTmPckrIni = quorin::datePicker(QStringLiteral("DtTmPckrIni"), period);
    DtTmPckrFim = quorin::datePicker(QStringLiteral("DtTmPckrFim"), period);
    auto *periodGrid = new QGridLayout(period);
    periodGrid->addWidget(ChckBxData, 0, 0, 1, 2);
    periodGrid->addWidget(new QLabel(QStringLiteral("Data Inicial"), period), 1, 0);
    periodGrid->addWidget(new QLabel(QStringLiteral("Data Final"), period), 1, 1);
    periodGrid->addWidget(DtTmPckrIni, 2, 0);
    periodGrid->addWidget(DtTmPckrFim, 2, 1);

    body()->addWidget(RdGrpOp, 0, 0);
    body()->addWidget(period, 1, 0);
    // clicked fires only on user interaction, not on setChecked. That is why FormShow calls
    // ChckBxDataClick itself.
    connect(ChckBxData, &QCheckBox::clicked, this, quorin::guarded([this] { ChckBxDataClick(); }));
}

void Tfrm_rel_rhps::FormShow()
{
    // The box is checked first, so the call below sees the all-dates state. Then the first option,
    // status 0 to 5, is checked.
    ChckBxData->setChecked(true);
    ChckBxDataClick();
    RdGrpOp->findChildren<QRadioButton *>().first()->setChecked(true);
}

void Tfrm_rel_rhps::ChckBxDataClick()
{
    const QDate today = quorin::Clock::today();
    const bool allDates = ChckBxData->isChecked();
    // With all dates, the start is today minus 20000 days. Otherwise it is the first of the
    // current month. For example, on the 17th of a 30-day month the unchecked period is day 1 to
    // day 30.
    DtTmPckrIni->setDate(allDates ? today.addDays(-AllDatesDays) : QDate(today.year(), today.month(), 1));
    // The end is always the last day of the current month, even with all dates checked, so later
    // plan dates fall outside the period.
    DtTmPckrFim->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    // The pickers are disabled while all dates is checked, so their values stay exactly as set
    // here.
    DtTmPckrIni->setEnabled(!allDates);
    DtTmPckrFim->setEnabled(!allDates);
}

void Tfrm_rel_rhps::print()
{
    const QList<QRadioButton *> options = RdGrpOp->findChildren<QRadioButton *>();
    // This starts at 0, so with no button checked the report runs with the "Todas (Exceto
    // Finalizada)" range, 0 to 5.
    int chosen = 0;
    for (int i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            chosen = i;
    }
    // The index maps back to the table. For example, index 3, "A esterilizar", gives 2 to 2. The
    // values are stored in the properties before runReport, because the dataset reads them from
    // there.
    status_inicial = statusRanges()[chosen].first;
    status_final = statusRanges()[chosen].last;
    setParameter(QStringLiteral("stini"), QString::number(status_inicial));
    setParameter(QStringLiteral("Stfim"), QString::number(status_final));
    setDateParameter(QStringLiteral("dt_inicio"), DtTmPckrIni);
    setDateParameter(QStringLiteral("dt_fim"), DtTmPckrFim);
    runReport(QStringLiteral("rptOPAberto"));
}
