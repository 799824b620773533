#pragma once

#include "platform/core/AbortError.h"

#include <QSqlError>

namespace quorin::data {

// An error the database reported; its text is the database's message.
class DatabaseError : public UserError
{
public:
    using UserError::UserError;
    static DatabaseError from(const QSqlError &error);
};

} // namespace quorin::data
