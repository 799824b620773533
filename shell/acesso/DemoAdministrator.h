#pragma once

#include <QSqlDatabase>

namespace quorin::access { class RowSigner; }

namespace controle_acesso {

// The demo installation's administrator: the initial login and password, with rights on
// every entry of the main menu from the first start. Creates the access tables when
// they are missing.
void addDemoAdministrator(QSqlDatabase db, const quorin::access::RowSigner &signer);

} // namespace controle_acesso
