#pragma once

class QMenuBar;

namespace quorin::menu {

// Fills the main menu with its items, in order, each with its caption and component
// name; a click runs the item's handler. Items that cannot run yet are disabled, and
// "Código produto" is hidden as stored.
void buildMainMenu(QMenuBar *menuBar);

} // namespace quorin::menu
