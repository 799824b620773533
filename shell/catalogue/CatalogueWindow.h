#pragma once

namespace quorin::catalogue {

// Gives the menu entry "Catalogo de produtos" its window.
void registerCatalogueWindow();

} // namespace quorin::catalogue
