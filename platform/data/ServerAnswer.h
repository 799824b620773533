#pragma once

#include <QString>

namespace quorin {

// How long a start waits for a database server that takes the connection and then
// says nothing.
inline constexpr int ServerAnswerSeconds = 15;

// "host" or "host/port" of a database on a Firebird server ("host[/port]:path" or
// "inet://host[:port]/path"); empty for a file this process opens itself.
QString serverOf(const QString &databaseName);

// Firebird's client waits about three minutes for a server that takes the connection
// and never answers, and Qt's driver passes it no shorter wait. So a database on a
// server is first attached here, through the client itself, with a bounded wait, and
// let go at once. Throws UnavailableDatabase naming the server when it has not
// answered in ServerAnswerSeconds; any other failure is left to the real open.
void expectServerAnswer(const QString &databaseName, const QString &user, const QString &password);

} // namespace quorin
