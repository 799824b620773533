#pragma once

namespace quorin {

// Loads Qt's Brazilian Portuguese texts, so that Qt's own dialogs and buttons (file,
// print and input dialogs, "Cancelar", "Sim", "Não") speak the users' language, with
// the few texts of those dialogs that Qt's catalogue lacks ("Pasta"). Returns false
// when the translations are not installed.
bool installQtTranslations();

// Makes Brazilian Portuguese the program's language on any machine, whatever its own
// locale: the default locale (calendars, sizes and dates in Qt's dialogs) and Qt's
// texts. Returns false when the translations are not installed.
bool useBrazilianPortuguese();

} // namespace quorin
