#pragma once

#include "platform/core/AbortError.h"

#include <QSqlError>
#include <QVariantList>

namespace quorin::data {

// An error the database reported; its text is the database's message or, for the
// faults a site can mend, a message in Portuguese that says what is wrong: a text with
// a character the database does not keep (named, with its text, from the values the
// statement was given), or a database user without the permission a statement needs.
class DatabaseError : public UserError
{
public:
    using UserError::UserError;
    static DatabaseError from(const QSqlError &error, const QVariantList &values = {});
};

} // namespace quorin::data
