/*
 * Starts the load list on series "01" and switches it to "OC" when F12 is pressed while the window
 * or one of its watched children has focus.
 */
#include "commercial/filterwindows/unt_romaneio_carga.h"

#include <QKeyEvent>

namespace quorin::commercial {

Tfrm_RomaneioCarga::Tfrm_RomaneioCarga(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_RomaneioCarga")), parent),
      SerieRomaneio(QStringLiteral("01"))
{
    // The window sees the keys of every control first.
    installEventFilter(this);
    // Only children that exist at this point get the filter; controls added later are not watched.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void Tfrm_RomaneioCarga::FormKeyDown(int key)
{
    if (key == Qt::Key_F12)
        SerieRomaneio = QStringLiteral("OC");
}

bool Tfrm_RomaneioCarga::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
    return FilterWindow::eventFilter(watched, event);
}

} // namespace quorin::commercial
