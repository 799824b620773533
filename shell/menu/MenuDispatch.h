#pragma once

#include <QString>
#include <functional>

class QDialog;
class QMenuBar;
class QObject;

namespace quorin::menu {

// What the main menu's items do. Subsystems register the window each item opens and
// the report runner; an item whose window or runner is not registered stays disabled.
//
//   MenuDispatch::registerWindow("Vendaporvendedor1", frm_vndvendedor);
//
// creates a Tfrm_vndvendedor into frm_vndvendedor at every click; the menu then closes
// the datasets the window reports on, presets its period pickers (DateTimePicker1,
// DateTimePicker2), shows it modally, frees it and clears the global. A window guards
// its own create and show handlers, so that their errors are shown and it still opens.
class MenuDispatch
{
public:
    using Factory = std::function<QDialog *()>;

    // create: makes the window and stores it in its global; release: clears the global
    // once the window is freed.
    static void registerWindow(const QString &item, Factory create, std::function<void()> release);

    template <typename Window>
    static void registerWindow(const QString &item, Window *&global)
    {
        registerWindow(
            item, [&global]() -> QDialog * { return global = new Window(); },
            [&global] { global = nullptr; });
    }

    // Runs a report of the report project by name.
    static void setReportRunner(std::function<void(const QString &report)> run);

    // A data module whose datasets the menu closes before a window opens, found by
    // its object name ("dmQuorin", "dmProducao") and the datasets by theirs.
    static void registerDataModule(QObject *module);

    // True when a click on the item can do what the item is for.
    static bool isAvailable(const QString &item);

    // The item's click handler.
    static void click(const QString &item);

    // Keeps the item's availability up to date in a built menu.
    static void follow(QMenuBar *menu);

    // Forgets every window, runner, module and menu: at shutdown, once the modules
    // and the main window that registered them are gone.
    static void clear();
};

} // namespace quorin::menu
