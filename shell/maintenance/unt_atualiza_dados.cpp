/*
 * Builds on TFrm_filtro's two date pickers and its buttons. It adds two disabled edits for the
 * year and month, and "Processar" rebuilds that month's data with MonthlyRebuild. valida_anomes
 * refills the edits whenever either picker changes, and only when both dates fall in the same
 * month of the same year. BitBtn1Click checks the same condition again before it runs the rebuild
 * under a status message.
 */
#include "shell/maintenance/unt_atualiza_dados.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "shell/maintenance/MonthlyRebuild.h"
#include "shell/ufrmStatus.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFrm_Atualizacao *Frm_Atualizacao = nullptr;

TFrm_Atualizacao::TFrm_Atualizacao(QWidget *parent)
    : TFrm_filtro(parent)
{
    setObjectName(QStringLiteral("Frm_Atualizacao"));
    setWindowTitle(QStringLiteral("Atualiza Dados"));
    BitBtn1->setText(QStringLiteral("Processar"));

    // The year and month edits are disabled, so only FormShow and valida_anomes ever set their
    // text.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEnabled(false);
    // The base window's layout is taken as a grid, and the new captions, edits and buttons go in
    // rows 3 to 5.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(new QLabel(QStringLiteral("Ano"), this), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Mês"), this), 3, 1);
    grid->addWidget(Edit1, 4, 0);
    grid->addWidget(Edit2, 4, 1);
    grid->addWidget(BitBtn1, 5, 0);
    grid->addWidget(BitBtn2, 5, 1);

    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFrm_Atualizacao::valida_anomes);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &TFrm_Atualizacao::valida_anomes);
}

void TFrm_Atualizacao::FormShow()
{
    // On show the edits hold today's year and month. The month has no leading zero, so March shows
    // "3".
    const QDate today = quorin::Clock::today();
    Edit1->setText(QString::number(today.year()));
    Edit2->setText(QString::number(today.month()));
}

bool TFrm_Atualizacao::sameMonth() const
{
    // "MMyyyy" compares the month and the year together, so the same month in two different years
    // does not match.
    const QString format = QStringLiteral("MMyyyy");
    return DateTimePicker1->date().toString(format) == DateTimePicker2->date().toString(format);
}

void TFrm_Atualizacao::valida_anomes()
{
    // The edits are cleared first, so pickers in different months leave them empty.
    Edit1->clear();
    Edit2->clear();
    if (!sameMonth())
        return;
    Edit1->setText(QString::number(DateTimePicker1->date().year()));
    Edit2->setText(QString::number(DateTimePicker1->date().month()));
}

void TFrm_Atualizacao::BitBtn1Click()
{
    // This is checked again here because the edits hold what FormShow or the last picker change
    // wrote.
    if (!sameMonth()) {
        quorin::showInformation(QStringLiteral("Data inicial e data final deve estar no mesmo mês e ano."));
        return;
    }
    // The procedures take the year and month that the edits show.
    const int year = Edit1->text().toInt();
    const int month = Edit2->text().toInt();
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();
    // The first text is shown while the rebuild runs, and the second after it finishes.
    runWithStatus(QStringLiteral("Aguarde, processando ..."), QStringLiteral("Atualização completada com sucesso."),
                  [&] { quorin::maintenance::MonthlyRebuild(*dmQuorin).run(year, month, from, to); });
}
