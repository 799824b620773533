#include "platform/ui/BitmapButton.h"

#include <QStyle>

namespace quorin {

BitmapButton::BitmapButton(const QString &text, QWidget *parent, Kind kind)
    : QPushButton(text, parent), m_kind(kind)
{
    switch (kind) {
    case Ok: setIcon(style()->standardIcon(QStyle::SP_DialogOkButton)); break;
    case Cancel: setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton)); break;
    case Custom: break;
    }
}

} // namespace quorin
