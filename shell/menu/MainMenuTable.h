#pragma once

#include <QString>
#include <span>

namespace quorin::menu {

// What an item of the main menu does when clicked.
enum class ItemAction {
    SubMenu,      // opens its menu
    Window,       // opens a window of a subsystem (target: its class)
    Report,       // runs a report directly (target: the report name)
    Message,      // only shows a message (target: the text)
    Nothing,      // has no handler
    AccessWindow, // opens a window of the access control, which binds the item itself
};

// Dates given to the window's pickers before it is shown.
enum class Preset {
    None,
    TodayToToday,
    Last30Days,    // 30 days back to today
    Last180Days,   // 180 days back to today
    CurrentMonth,  // first to last day of the current month
    EmptyYear,     // the year box emptied
};

// Shown before the window is created.
enum class Notice { None, Message, Commission };

struct MenuEntry {
    const char *parent;  // the item's menu; "" for a top menu
    const char *caption;
    const char *name;    // component name: the key of the item's rights
    ItemAction action;
    const char *target = "";
    // Data-module datasets the window reports on, closed before it opens:
    // blank-separated, "dmProducao.name" for the production module, else dmQuorin.
    const char *closes = "";
    Preset preset = Preset::None;
    Notice notice = Notice::None;
    const char *message = "";
    bool storedHidden = false;
};

// The items of MainMenu1 in menu order; each top menu and sub-menu comes before its items.
std::span<const MenuEntry> mainMenuEntries();
const MenuEntry *findMenuEntry(const QString &name);

} // namespace quorin::menu
