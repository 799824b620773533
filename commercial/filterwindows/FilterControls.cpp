#include "commercial/filterwindows/FilterControls.h"

#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QRegularExpression>

namespace quorin::commercial {

bool isWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

void runFirstShow(bool &shown, const std::function<void()> &handler)
{
    if (shown)
        return;
    shown = true;
    runGuarded(handler);
}

} // namespace quorin::commercial
