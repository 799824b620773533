#pragma once

#include <QSqlDatabase>
#include <QString>

namespace quorin::test {

// The records of a table that a connection has read so far, by index and in natural
// order (the database's monitoring tables). The difference over a step tells how much
// of the table the step read, whatever the plan.
qint64 recordsRead(const QSqlDatabase &db, const QString &table);

} // namespace quorin::test
