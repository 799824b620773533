/*
 * Ties the menu entry Catalogodeprodutos1 to the unt_catalogo window through MenuDispatch.
 */
#include "shell/catalogue/CatalogueWindow.h"

#include "shell/catalogue/Fcatalogo.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::catalogue {

void registerCatalogueWindow()
{
    menu::MenuDispatch::registerWindow(QStringLiteral("Catalogodeprodutos1"), unt_catalogo);
}

} // namespace quorin::catalogue
