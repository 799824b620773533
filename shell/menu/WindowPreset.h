#pragma once

#include "shell/menu/MainMenuTable.h"

#include <QDate>

class QWidget;

namespace quorin::menu {

struct Period {
    QDate start;
    QDate end;
};

// The period a preset gives on a day; invalid dates for presets without a period.
Period presetPeriod(Preset preset, const QDate &today);

// Sets the window's start picker DateTimePicker1 and end picker DateTimePicker2 (each
// keeps its time of day), or empties its year box CmBxAno. Throws when the window
// lacks the control.
void applyPreset(QWidget *window, Preset preset, const QDate &today);

} // namespace quorin::menu
