/*
 * A window with a picture, an explanation and two buttons. "Processar" runs the stored procedure
 * spRecalculaReserva through dmQuorin and reports success, while the cancel button closes the
 * window.
 */
#include "shell/maintenance/unt_recalc_reserva.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

Tfrm_recalc_reserva *frm_recalc_reserva = nullptr;

Tfrm_recalc_reserva::Tfrm_recalc_reserva(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_recalc_reserva"));
    setWindowTitle(QStringLiteral("Recalcula reserva de produtos"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // The picture is the style's standard reload icon at 48 by 48 pixels.
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    auto *text = new QLabel(QStringLiteral("Recalcula a quantidade a faturar de todos\n"
                                           "pedidos que não estiverem cancelados e nem faturados."),
                            this);
    BitBtn1 = new quorin::BitmapButton(QStringLiteral("Processar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(quorin::BitmapButton::Cancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0);
    // The text spans columns 1 and 2, above the two buttons.
    grid->addWidget(text, 0, 1, 1, 2);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(BitBtn2, 1, 2);

    // The success message is reached only when execProc returns without throwing; anything thrown
    // goes to quorin::guarded.
    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_recalc_reserva::BitBtn1Click()
{
    quorin::data::StoredProc &recalculate = dmQuorin->storedProc(QStringLiteral("spRecalculaReserva"));
    // COD_EMP is always 1 here, because this window has no way to pick a company.
    recalculate.paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
    recalculate.execProc();
    quorin::showInformation(QStringLiteral("Reserva dos produtos recalculada com sucesso."));
}
