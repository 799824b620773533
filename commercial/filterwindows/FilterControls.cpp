#include "commercial/filterwindows/FilterControls.h"

#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QRegularExpression>

namespace quorin::commercial {

QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *picker = new QDateEdit(Clock::today(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setMinimumWidth(120);
    return picker;
}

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
