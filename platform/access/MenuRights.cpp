/*
 * Walks a menu bar's action tree recursively. It lists the named items, finds the chain of menus
 * above one item, and shows and enables items according to a set of granted names.
 */
#include "platform/access/MenuRights.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quorin::access {

namespace {

void collect(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *action : actions) {
        // Unnamed actions are left out of the list, but their sub-menus are still walked, so named
        // items under an unnamed menu are found.
        if (!action->objectName().isEmpty())
            out << action;
        if (const QMenu *sub = action->menu())
            collect(sub->actions(), out);
    }
}

bool findPath(const QList<QAction *> &actions, const QAction *item, QList<QAction *> &path)
{
    for (QAction *action : actions) {
        if (action == item)
            return true;
        if (const QMenu *sub = action->menu()) {
            if (findPath(sub->actions(), item, path)) {
                // Added while the recursion unwinds, so the item's direct parent comes first and
                // the top menu comes last.
                path << action;
                return true;
            }
        }
    }
    return false;
}

} // namespace

QList<QAction *> menuItems(const QMenuBar *menu)
{
    QList<QAction *> out;
    collect(menu->actions(), out);
    return out;
}

QList<QAction *> menuAncestors(const QMenuBar *menu, const QAction *item)
{
    QList<QAction *> path;
    // An item that is not in the bar leaves the path empty.
    findPath(menu->actions(), item, path);
    return path;
}

void applyMenuRights(const QMenuBar *menu, const QSet<QString> &granted,
                     const std::function<bool(const QAction *)> &canEnable)
{
    for (QAction *item : menuItems(menu)) {
        const bool right = granted.contains(item->objectName());
        item->setVisible(right);
        // A null canEnable lets every granted item be enabled.
        item->setEnabled(right && (!canEnable || canEnable(item)));
    }
}

} // namespace quorin::access
