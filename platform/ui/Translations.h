#pragma once

namespace quorin {

// Loads Qt's Brazilian Portuguese texts, so that Qt's own dialogs and buttons (file,
// print and input dialogs, "Cancelar", "Sim", "Não") speak the users' language, with
// the few texts of those dialogs that Qt's catalogue lacks ("Pasta"). Returns false
// when the translations are not installed.
bool installQtTranslations();

} // namespace quorin
