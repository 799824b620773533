/*
 * Push buttons whose kind gives them a standard caption and the current style's dialog OK or
 * Cancel icon.
 */
#include "platform/ui/BitmapButton.h"

#include <QStyle>

namespace quorin {

namespace {
// Custom has no caption of its own and gives an empty string.
QString captionOf(BitmapButton::Kind kind)
{
    switch (kind) {
    case BitmapButton::Ok: return QStringLiteral("OK");
    case BitmapButton::Cancel: return QStringLiteral("Cancelar");
    case BitmapButton::Custom: break;
    }
    return QString();
}
} // namespace

BitmapButton::BitmapButton(const QString &text, QWidget *parent, Kind kind)
    : QPushButton(text, parent), m_kind(kind)
{
    // The icon comes from the widget's current style; Custom buttons get no icon.
    switch (kind) {
    case Ok: setIcon(style()->standardIcon(QStyle::SP_DialogOkButton)); break;
    case Cancel: setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton)); break;
    case Custom: break;
    }
}

BitmapButton::BitmapButton(Kind kind, QWidget *parent)
    : BitmapButton(captionOf(kind), parent, kind)
{
}

} // namespace quorin
