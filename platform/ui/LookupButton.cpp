#include "platform/ui/LookupButton.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace quorin {

LookupButton::LookupButton(const QString &name, QWidget *parent)
    : QPushButton(QStringLiteral("..."), parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);
}

QSize LookupButton::sizeHint() const
{
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    // Measured as a button without text: the native styles widen any button with a
    // text to a standard width, far wider than three dots need.
    option.text.clear();
    const QSize text(fontMetrics().horizontalAdvance(this->text()), fontMetrics().height());
    const QSize styled = style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
    return {std::max(styled.width(), styled.height()), QPushButton::sizeHint().height()};
}

} // namespace quorin
