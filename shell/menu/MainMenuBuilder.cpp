/*
 * Turns the rows of mainMenuEntries into QMenus and QActions in a single pass in table order. The
 * menus hash maps each submenu's name to the QMenu built for it, so later rows can find their
 * parent. MenuDispatch decides which items are enabled, runs the clicks, and is given the finished
 * menu bar to follow.
 */
#include "shell/menu/MainMenuBuilder.h"

#include "shell/menu/MainMenuTable.h"
#include "shell/menu/MenuDispatch.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace quorin::menu {

namespace {

bool hasHandler(ItemAction action)
{
    // Only these three actions get a click connected; SubMenu, Nothing and AccessWindow items get
    // none here.
    return action == ItemAction::Window || action == ItemAction::Report
        || action == ItemAction::Message;
}

} // namespace

void buildMainMenu(QMenuBar *menuBar)
{
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &entry : mainMenuEntries()) {
        const QString name = QString::fromUtf8(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        // A row whose parent name matches no menu built so far gets nullptr. For a submenu this
        // puts it on the menu bar.
        QMenu *parent = menus.value(QString::fromUtf8(entry.parent));
        QAction *item = nullptr;
        if (entry.action == ItemAction::SubMenu) {
            QMenu *menu = parent ? parent->addMenu(caption) : menuBar->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            item = menu->menuAction();
        } else {
            // Non-submenu rows depend on their parent having been built by an earlier row.
            item = parent->addAction(caption);
        }
        item->setObjectName(name);
        item->setEnabled(MenuDispatch::isAvailable(name));
        // Visibility comes from the row's storedHidden, while the enabled state comes from
        // MenuDispatch.
        item->setVisible(!entry.storedHidden);
        if (hasHandler(entry.action))
            QObject::connect(item, &QAction::triggered, item, [name] { MenuDispatch::click(name); });
    }
    MenuDispatch::follow(menuBar);
}

} // namespace quorin::menu
