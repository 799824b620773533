#pragma once

#include <QString>

namespace quorin {

// How long a start waits for a database server, from looking its name up to its
// answer, whatever the network does.
inline constexpr int ServerAnswerSeconds = 15;

// "host" or "host/port" of a database on a Firebird server ("host[/port]:path" or
// "inet://host[:port]/path"); empty for a file this process opens itself.
QString serverOf(const QString &databaseName);

// The host and the port (a number or a service name) of a server as serverOf gives
// it; Firebird's port when it names none.
struct ServerAddress {
    QString host;
    QString port;
};
ServerAddress serverAddress(const QString &server);

// Firebird's client waits as long as the system's retries decide for a connection the
// network leaves unanswered (over two minutes), about three minutes for a server that
// takes the connection and never answers, and Qt's driver passes it no shorter wait.
// So a database on a server is first reached here within ServerAnswerSeconds: its
// name looked up and a connection opened to its port, then attached through the
// client itself with what is left of the wait, and let go at once. Throws
// UnavailableDatabase naming the server when the wait ran out, and UserError when
// the name is not found or the server refuses or cannot be reached; any other
// failure is left to the real open.
void expectServerAnswer(const QString &databaseName, const QString &user, const QString &password);

} // namespace quorin
