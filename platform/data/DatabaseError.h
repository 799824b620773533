#pragma once

#include "platform/core/AbortError.h"

#include <QSqlError>
#include <QVariantList>

namespace quorin::data {

// An error the database reported; its text is the database's message or, for the
// faults a site or a clerk can mend, a message in Portuguese that says what is wrong: a
// text with a character the database does not keep (named, with its text, from the
// values the statement was given), a number or text beyond what the database holds, or
// a database user without the permission a statement needs.
// A refusal raised by a procedure or trigger (a user exception) reads as its own
// message only, without the engine's exception number, name and call stack. A write
// that met another station's write of the same row, or a key that row already holds,
// says so and that nothing was saved.
class DatabaseError : public UserError
{
public:
    using UserError::UserError;
    static DatabaseError from(const QSqlError &error, const QVariantList &values = {});
    // The same for a statement of a save: a text that does not say yet that nothing was
    // saved gets a first line that does.
    static DatabaseError fromSave(const QSqlError &error, const QVariantList &values = {});

    // The primary or unique key that the statement's row would have repeated; empty
    // for any other error. The step that knows what the key means says it to the user.
    QString violatedKey() const { return m_violatedKey; }

private:
    QString m_violatedKey;
    bool m_saysNothingSaved = false;
};

// What the clerk does when another station changed the row of a save first.
QString searchAgainText();

} // namespace quorin::data
