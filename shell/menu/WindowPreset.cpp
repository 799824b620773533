/*
 * Turns a Preset into a start and end date and writes them into a window's two named date pickers,
 * or empties its year box; each control is found by object name, and a missing one throws a
 * UserError naming the window and the control.
 */
#include "shell/menu/WindowPreset.h"

#include "platform/core/AbortError.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QWidget>

namespace quorin::menu {

namespace {

template <typename Control>
Control *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        throw UserError(QStringLiteral("%1 has no control %2")
                            .arg(window->objectName(), QLatin1String(name)));
    return found;
}

} // namespace

Period presetPeriod(Preset preset, const QDate &today)
{
    switch (preset) {
    case Preset::TodayToToday: return {today, today};
    // addDays counts calendar days, so the period spans 31 days including today.
    case Preset::Last30Days: return {today.addDays(-30), today};
    case Preset::Last180Days: return {today.addDays(-180), today};
    case Preset::CurrentMonth: {
        const QDate first(today.year(), today.month(), 1);
        // The first day's daysInMonth gives the last day, e.g. 29 for a February in a leap year.
        return {first, QDate(today.year(), today.month(), first.daysInMonth())};
    }
    case Preset::None:
    case Preset::EmptyYear: break;
    }
    // Both dates stay invalid for None and EmptyYear.
    return {};
}

void applyPreset(QWidget *window, Preset preset, const QDate &today)
{
    if (preset == Preset::None)
        return;
    if (preset == Preset::EmptyYear) {
        auto *year = control<QComboBox>(window, "CmBxAno");
        // Index -1 deselects every entry; the edit text is cleared as well so the box shows
        // nothing.
        year->setCurrentIndex(-1);
        year->setEditText(QString());
        return;
    }
    const Period period = presetPeriod(preset, today);
    control<QDateTimeEdit>(window, "DateTimePicker1")->setDate(period.start);
    control<QDateTimeEdit>(window, "DateTimePicker2")->setDate(period.end);
}

} // namespace quorin::menu
