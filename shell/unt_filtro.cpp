#include "shell/unt_filtro.h"

#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

namespace {

QDateEdit *makeDatePicker(const QString &name, QWidget *parent)
{
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

QLabel *makeBoldLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TFrm_filtro::TFrm_filtro(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("Frm_filtro"));
    setWindowTitle(QStringLiteral("Rel. títulos em aberto"));

    Label1 = makeBoldLabel(QStringLiteral("Label1"), QStringLiteral("Data Inicial"), this);
    Label2 = makeBoldLabel(QStringLiteral("Label2"), QStringLiteral("Data Final"), this);
    DateTimePicker1 = makeDatePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = makeDatePicker(QStringLiteral("DateTimePicker2"), this);
    BitBtn1 = new quorin::BitmapButton(QStringLiteral("OK"), this, quorin::BitmapButton::Ok);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("Cancel"), this, quorin::BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(DateTimePicker1, 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    grid->addWidget(BitBtn1, 2, 0);
    grid->addWidget(BitBtn2, 2, 1);
    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn2Click(); }));
}

void TFrm_filtro::BitBtn2Click()
{
    close();
}
