#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QAction;
class QMenuBar;

namespace quorin::access {

// Every named item of a menu bar at every level, in menu order: each top menu
// followed by its sub-menus and entries, depth first.
QList<QAction *> menuItems(const QMenuBar *menu);

// The item's parent menu items, nearest first.
QList<QAction *> menuAncestors(const QMenuBar *menu, const QAction *item);

// Enables and shows the items named in granted, disables and hides the others.
// canEnable keeps an item the program cannot run disabled even when granted.
void applyMenuRights(const QMenuBar *menu, const QSet<QString> &granted,
                     const std::function<bool(const QAction *)> &canEnable);

} // namespace quorin::access
