/*
 * Creates query windows by class name and hooks them to the main menu: the stock-movement class
 * gets its own subclass, held in the global frm_consulta_movi_estoque, and every other class in
 * the table a plain QueryWindow built from its row.
 */
#include "commercial/queries/QueryWindows.h"

#include "commercial/queries/unt_consulta_movi_estoque.h"
#include "shell/menu/MainMenuTable.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::commercial {

QDialog *createQueryWindow(const QString &className)
{
    if (className == QLatin1String("Tfrm_consulta_movi_estoque"))
        return frm_consulta_movi_estoque = new Tfrm_consulta_movi_estoque();
    const QueryWindowSpec *definition = findQueryWindowSpec(className);
    return definition ? new QueryWindow(*definition) : nullptr;
}

void registerQueryWindows()
{
    for (const menu::MenuEntry &entry : menu::mainMenuEntries()) {
        const QString className = QString::fromUtf8(entry.target);
        // Only menu entries that open a window and whose target is a class in the query table get
        // an opener.
        if (entry.action != menu::ItemAction::Window || !findQueryWindowSpec(className))
            continue;
        menu::MenuDispatch::registerWindow(
            QString::fromUtf8(entry.name), [className] { return createQueryWindow(className); },
            [] { frm_consulta_movi_estoque = nullptr; });
    }
}

} // namespace quorin::commercial
