/*
 * Dispatches main-menu clicks by looking up each item in the menu table and acting on its
 * ItemAction, using one process-wide registry of window openers, a report runner, data modules and
 * followed menu bars. Registering a window or the runner updates the enabled state of matching
 * visible actions in every followed menu, so registration may happen after the menus are built. A
 * window click shows the entry's notice, then creates the window, closes its datasets, presets its
 * pickers and runs it modally before deleting it and calling release.
 */
#include "shell/menu/MenuDispatch.h"

#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/menu/CommissionNotice.h"
#include "shell/menu/MainMenuTable.h"
#include "shell/menu/WindowPreset.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QtDebug>

namespace quorin::menu {

namespace {

struct Opener {
    MenuDispatch::Factory create;
    std::function<void()> release;
};

struct Registry {
    QHash<QString, Opener> windows;
    std::function<void(const QString &)> reportRunner;
    QHash<QString, QPointer<QObject>> dataModules;
    QList<QPointer<QMenuBar>> menus;
};

Registry &registry()
{
    // Function-local static, so the registry exists from its first use and is shared by every
    // call.
    static Registry instance;
    return instance;
}

// A newly available item becomes usable in the built menus, unless the rights hid it.
void refresh(const QString &item)
{
    for (const QPointer<QMenuBar> &menu : std::as_const(registry().menus)) {
        if (!menu)
            continue;
        // The action is found by an object name equal to the item name; hidden actions are skipped
        // so that an item hidden by the rights is left as it is.
        if (QAction *action = menu->findChild<QAction *>(item); action && action->isVisible())
            action->setEnabled(MenuDispatch::isAvailable(item));
    }
}

void closeDataSets(const QString &closes)
{
    // For example "dmProducao.Pedidos" has its dot at 10 and gives module "dmProducao" and dataset
    // "Pedidos"; "Vendas" has no dot, so indexOf gives -1, the module is dmQuorin and mid(0) keeps
    // the whole token.
    for (const QString &token : closes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype dot = token.indexOf(QLatin1Char('.'));
        const QString moduleName = dot < 0 ? QStringLiteral("dmQuorin") : token.left(dot);
        const QString dataSetName = token.mid(dot + 1);
        const QObject *module = registry().dataModules.value(moduleName);
        auto *dataSet = module ? module->findChild<data::DataSet *>(dataSetName) : nullptr;
        if (!dataSet) {
            qWarning("menu: dataset %s of %s not found", qPrintable(dataSetName),
                     qPrintable(moduleName));
            // A missing module or dataset stops the open before the preset is applied and before
            // the window is shown.
            throw AbortError();
        }
        dataSet->close();
    }
}

void showNotice(const MenuEntry &entry)
{
    switch (entry.notice) {
    case Notice::Message:
        DialogService::current().message(applicationTitle(), QString::fromUtf8(entry.message),
                                         MessageIcon::None);
        break;
    case Notice::Commission:
        showCommissionNotice(CommissionBasis::ProductPercentages);
        break;
    case Notice::None:
        break;
    }
}

// Errors of these steps end the action without a message; the window's own
// handlers report theirs.
void openWindow(const MenuEntry &entry, const Opener &opener)
{
    // Starts null so that the delete below does nothing when the factory itself throws.
    QDialog *window = nullptr;
    try {
        window = opener.create();
        closeDataSets(QString::fromUtf8(entry.closes));
        applyPreset(window, entry.preset, Clock::today());
        DialogService::current().execModal(window);
    } catch (const std::exception &) {
    }
    // Reached after a normal close and after any error caught above, so the window is freed and
    // its global cleared on both paths.
    delete window;
    opener.release();
}

} // namespace

void MenuDispatch::registerWindow(const QString &item, Factory create, std::function<void()> release)
{
    // Inserting again under the same item replaces the earlier opener.
    registry().windows.insert(item, {std::move(create), std::move(release)});
    refresh(item);
}

void MenuDispatch::setReportRunner(std::function<void(const QString &)> run)
{
    registry().reportRunner = std::move(run);
    // Only Report items depend on the runner, so only those are refreshed.
    for (const MenuEntry &entry : mainMenuEntries())
        if (entry.action == ItemAction::Report)
            refresh(QString::fromUtf8(entry.name));
}

void MenuDispatch::registerDataModule(QObject *module)
{
    // Keyed by the object name at registration time; a second module with the same name replaces
    // the first.
    registry().dataModules.insert(module->objectName(), module);
}

void MenuDispatch::clear()
{
    // Assigning a fresh Registry drops every opener, the runner, the modules and the followed
    // menus in one step.
    registry() = Registry();
}

bool MenuDispatch::isAvailable(const QString &item)
{
    const MenuEntry *entry = findMenuEntry(item);
    if (!entry)
        return false;
    switch (entry->action) {
    case ItemAction::Window: return registry().windows.contains(item);
    case ItemAction::Report: return bool(registry().reportRunner);
    // SubMenu, Message, Nothing and AccessWindow items never depend on the registry.
    default: return true;
    }
}

void MenuDispatch::click(const QString &item)
{
    const MenuEntry *entry = findMenuEntry(item);
    // Unknown items and items whose window or runner is not registered are ignored.
    if (!entry || !isAvailable(item))
        return;
    switch (entry->action) {
    case ItemAction::Window:
        showNotice(*entry);
        openWindow(*entry, registry().windows.value(item));
        break;
    case ItemAction::Report:
        runGuarded([entry] { registry().reportRunner(QString::fromUtf8(entry->target)); });
        break;
    case ItemAction::Message:
        DialogService::current().message(applicationTitle(), QString::fromUtf8(entry->target),
                                         MessageIcon::None);
        break;
    // SubMenu, Nothing and AccessWindow items do nothing here.
    default:
        break;
    }
}

void MenuDispatch::follow(QMenuBar *menu)
{
    // Held as QPointer so that refresh can skip a menu bar destroyed later.
    registry().menus << menu;
}

} // namespace quorin::menu
