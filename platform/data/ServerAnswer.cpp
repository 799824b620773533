/*
 * Checks, within ServerAnswerSeconds, that the database server a name points to will answer,
 * before the real open. serverOf takes the server part out of the name and serverAddress splits it
 * into host and port. reachServer looks the host up and tries a test connection to each address in
 * turn. expectServerAnswer then attaches through the Firebird client with what is left of the same
 * deadline, and detaches at once. One QDeadlineTimer made in expectServerAnswer bounds every step,
 * so time spent on the lookup shortens the later waits.
 */
#include "platform/data/ServerAnswer.h"

#include "platform/data/Connection.h"
#include "platform/data/HostLookup.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cerrno>
#include <ibase.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorin {

QString serverOf(const QString &databaseName)
{
    static const QRegularExpression url(QStringLiteral("^inet[46]?://([^/]+)/"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = url.match(databaseName); match.hasMatch())
        return match.captured(1);
    // One letter before the colon is a drive, a leading slash a local path.
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // Example: "dbhost:/data/x.fdb" gives "dbhost". "C:\x.fdb" (colon at 1), "/data/x.fdb" and a
    // name with no colon (index -1) give empty.
    if (colon < 2 || databaseName.startsWith(QLatin1Char('/')))
        return {};
    return databaseName.left(colon);
}

ServerAddress serverAddress(const QString &server)
{
    QString host = server;
    QString port;
    const qsizetype closing = server.indexOf(QLatin1Char(']'));
    const qsizetype slash = server.indexOf(QLatin1Char('/'));
    // Example: "[::1]:3051" gives host "::1" and port "3051"; the port starts two past the
    // bracket, which skips the separator.
    if (server.startsWith(QLatin1Char('[')) && closing > 0) { // "[v6 address]", then ":port" or "/port"
        host = server.mid(1, closing - 1);
        port = server.mid(closing + 2);
    } else if (slash >= 0) {
        host = server.left(slash);
        port = server.mid(slash + 1);
    } else if (server.count(QLatin1Char(':')) == 1) { // the URL form
        host = server.section(QLatin1Char(':'), 0, 0);
        port = server.section(QLatin1Char(':'), 1);
    }
    // Example: "dbhost" names no port and gives "dbhost" with 3050, Firebird's default port.
    return {host, port.isEmpty() ? QStringLiteral("3050") : port};
}

namespace {

void appendItem(QByteArray &dpb, char item, QByteArray value)
{
    // The length is stored in a single byte, so a longer value is cut to 255 bytes rather than
    // letting its length wrap.
    value.truncate(255);
    dpb += item;
    dpb += char(value.size());
    dpb += value;
}

// Opens a connection to the address and closes it: 0, the system's error, or
// ETIMEDOUT when the deadline came first.
int connectWithin(const addrinfo &address, const QDeadlineTimer &deadline)
{
    // Non-blocking, so that connect returns at once and poll can bound the wait. Close-on-exec
    // keeps the descriptor out of child processes.
    const int socket = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address.ai_protocol);
    if (socket < 0)
        return errno;
    // Closes the socket on every return path, success included, since only reachability is being
    // tested.
    const auto closing = qScopeGuard([socket] { ::close(socket); });
    if (::connect(socket, address.ai_addr, address.ai_addrlen) == 0)
        return 0;
    // EINPROGRESS means the attempt is under way; any other error is final.
    if (errno != EINPROGRESS)
        return errno;
    pollfd connecting{socket, POLLOUT, 0};
    for (;;) {
        const qint64 left = deadline.remainingTime();
        // The remaining time is read again on each pass, so a poll cut short by a signal (EINTR)
        // resumes with only what is left.
        if (left <= 0)
            return ETIMEDOUT;
        const int ready = ::poll(&connecting, 1, int(left));
        if (ready > 0)
            break;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
    // Writability only says the attempt finished; SO_ERROR tells whether it succeeded (0) or why
    // it failed, e.g. ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

QString waitedOn(const char *text, const QString &server)
{
    // %1 takes the server and %2 the total wait in seconds, not the time actually left.
    return QString::fromUtf8(text).arg(server).arg(ServerAnswerSeconds);
}

// Looks the server up and opens a connection to it before the deadline.
void reachServer(const QString &server, const QDeadlineTimer &deadline)
{
    const ServerAddress address = serverAddress(server);
    const HostAddresses found = lookUpHost(address.host.toUtf8(), address.port.toUtf8(), deadline);
    switch (found.outcome) {
    case HostAddresses::Outcome::TimedOut:
        throw UnavailableDatabase(waitedOn("O nome do servidor de banco de dados \"%1\" não foi encontrado em %2 "
                                           "segundos: o serviço de nomes da rede não respondeu.",
                                           server));
    case HostAddresses::Outcome::NameServiceFailed:
        throw UserError(QStringLiteral("O nome do servidor de banco de dados \"%1\" não pôde ser procurado: o "
                                       "serviço de nomes da rede falhou.")
                            .arg(server));
    case HostAddresses::Outcome::NotFound:
        throw UserError(QStringLiteral("O servidor de banco de dados \"%1\" não foi encontrado na rede.").arg(server));
    case HostAddresses::Outcome::UnknownService:
        return; // the client says it
    case HostAddresses::Outcome::Found:
        break;
    }
    int error = 0;
    // Addresses are tried in the order the lookup gave them, and the first one that accepts ends
    // the check. They all share one deadline, so a timeout on one leaves no time for the rest and
    // ends the check at once.
    for (const addrinfo *each = found.list.get(); each; each = each->ai_next) {
        error = connectWithin(*each, deadline);
        if (error == 0)
            return;
        if (error == ETIMEDOUT)
            throw UnavailableDatabase(
                waitedOn("O servidor de banco de dados \"%1\" não aceitou a conexão em %2 segundos.", server));
    }
    // Only the last address's error is judged. Example: with two addresses, the first unreachable
    // and the second refusing, the refused message is thrown.
    switch (error) {
    case ECONNREFUSED:
        throw UserError(QStringLiteral("O servidor de banco de dados \"%1\" recusou a conexão na porta %2.")
                            .arg(server, address.port));
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
        throw UserError(
            QStringLiteral("O servidor de banco de dados \"%1\" não pode ser alcançado pela rede.").arg(server));
    default:
        return; // the client says it
    }
}

} // namespace

void expectServerAnswer(const QString &databaseName, const QString &user, const QString &password)
{
    const QString server = serverOf(databaseName);
    // A local file has no server, so nothing is checked here.
    if (server.isEmpty())
        return;
    // A single deadline covers lookup, connect and attach together.
    const QDeadlineTimer deadline(ServerAnswerSeconds * 1000);
    reachServer(server, deadline);

    // Database parameter block: a version byte, then items of kind byte, one-byte length and
    // value.
    QByteArray dpb(1, char(isc_dpb_version1));
    appendItem(dpb, char(isc_dpb_user_name), user.toLocal8Bit());
    appendItem(dpb, char(isc_dpb_password), password.toLocal8Bit());
    // The client counts whole seconds: what is left, rounded up.
    const qint32 seconds = qint32(qMax<qint64>(1, (deadline.remainingTime() + 999) / 1000));
    QByteArray timeout(4, '\0'); // little-endian, as every number of a parameter block
    // Example: 13 is written as the bytes 0D 00 00 00.
    for (int i = 0; i < 4; ++i)
        timeout[i] = char((seconds >> (8 * i)) & 0xFF);
    appendItem(dpb, char(isc_dpb_connect_timeout), timeout);

    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    QElapsedTimer waited;
    waited.start();
    const QByteArray name = databaseName.toLocal8Bit();
    // A successful attach proves the server answered; the handle is detached at once, since only
    // the answer was wanted.
    if (isc_attach_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData()) == 0) {
        isc_detach_database(status, &handle);
        return;
    }
    // A server that refuses, or a wrong password or path, fails at once; only silence
    // lasts the whole wait.
    if (waited.elapsed() >= seconds * 1000 - 900)
        throw UnavailableDatabase(waitedOn("O servidor de banco de dados \"%1\" não respondeu em %2 segundos.", server));
}

} // namespace quorin
