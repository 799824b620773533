#pragma once

#include <QString>

namespace quorin::access {

// Each row of the users and rights tables carries a key computed from its identifying
// columns; a row added or altered by hand, or written by another encoding, does not
// match its key and grants nothing.
QString userRowKey(int id, const QString &typeRec, const QString &login, const QString &password);
QString rightRowKey(int id, const QString &componentName);

} // namespace quorin::access
