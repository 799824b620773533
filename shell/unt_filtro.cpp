/*
 * Builds the shared period dialog: two labelled date pickers above OK and Cancel in a three-row
 * grid. Each widget gets its object name so that lookups by name, such as the menu's presets of
 * DateTimePicker1 and DateTimePicker2, find it. Both buttons call virtual handlers through
 * quorin::guarded, so an heir only overrides BitBtn1Click to give OK its action, while Cancel
 * closes the window.
 */
#include "shell/unt_filtro.h"

#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

TFrm_filtro::TFrm_filtro(QWidget *parent)
    : QuorinWindow(parent)
{
    // The object name identifies the window, e.g. in the message thrown when a preset finds no
    // control.
    setObjectName(QStringLiteral("Frm_filtro"));
    setWindowTitle(QStringLiteral("Rel. títulos em aberto"));

    Label1 = quorin::boldLabel(QStringLiteral("Label1"), QStringLiteral("Data Inicial"), this);
    Label2 = quorin::boldLabel(QStringLiteral("Label2"), QStringLiteral("Data Final"), this);
    DateTimePicker1 = quorin::datePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = quorin::datePicker(QStringLiteral("DateTimePicker2"), this);
    BitBtn1 = new quorin::BitmapButton(QStringLiteral("OK"), this, quorin::BitmapButton::Ok);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("Cancelar"), this, quorin::BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(DateTimePicker1, 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    grid->addWidget(BitBtn1, 2, 0);
    grid->addWidget(BitBtn2, 2, 1);
    // Tab runs from start date to end date, then OK, then Cancel.
    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // The virtual call reaches the heir's override of BitBtn1Click.
    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn2Click(); }));
}

void TFrm_filtro::BitBtn2Click()
{
    close();
}
