#include "platform/data/DatabaseError.h"

namespace quorin::data {

DatabaseError DatabaseError::from(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return DatabaseError(text.isEmpty() ? error.text() : text);
}

} // namespace quorin::data
