/*
 * Fetches a URL with a hand-written HTTP/1.1 GET. httpGet follows redirects under one deadline,
 * running exchange once per URL. exchange opens a plain or TLS socket, sends the request head once
 * connected and feeds what it reads to a fresh HttpResponseReader. It stops when the reader
 * finishes or fails, the server hangs up, an error occurs or the time runs out. The reader moves
 * from Head to Body to Finished, or to Failed, parsing the head and then a plain or chunked body
 * cut at bodyLimit.
 */
#include "shell/update/HttpGet.h"

#include "platform/core/AbortError.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace quorin::update {

namespace {

// At most ten redirects are followed: the eleventh redirect answer throws.
constexpr int kRedirectLimit = 10;
constexpr qint64 kReadPiece = 4096;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isHttp(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QByteArray requestHead(const QUrl &url, const HttpHeaders &headers)
{
    // Keeps the path and query only: a URL with path /v and query q=1 gives "/v?q=1", and an empty
    // path becomes "/".
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: "
        + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1() + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    // Connection: close makes the server end the connection after this one response, which is how
    // a body with neither length nor chunks reaches its end in closed().
    return head + "Connection: close\r\n\r\n";
}

// One request on one connection, read into reader until it finishes, fails, the
// server hangs up or the deadline passes; the connection is closed on return.
void exchange(const QUrl &url, const HttpHeaders &headers, const QDeadlineTimer &deadline,
              HttpResponseReader &reader)
{
    const bool tls = url.scheme() == QLatin1String("https");
    const std::unique_ptr<QTcpSocket> socket(tls ? new QSslSocket : new QTcpSocket);
    // Qt itself never holds more than one head's worth of unread bytes.
    socket->setReadBufferSize(HttpResponseReader::HeadLimit);
    QEventLoop loop;
    QString error;
    // Reads 4096-byte pieces while the reader still wants bytes, and ends the loop as soon as the
    // reader finishes or fails, even with bytes left unread.
    auto take = [&] {
        while (!reader.finished() && !reader.failed() && socket->bytesAvailable() > 0)
            reader.feed(socket->read(kReadPiece));
        if (reader.finished() || reader.failed())
            loop.quit();
    };
    auto send = [&] { socket->write(requestHead(url, headers)); };
    if (tls)
        QObject::connect(static_cast<QSslSocket *>(socket.get()), &QSslSocket::encrypted, &loop, send);
    else
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, send);
    QObject::connect(socket.get(), &QIODevice::readyRead, &loop, take);
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, [&] {
        take();
        reader.closed();
        loop.quit();
    });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError code) {
                         if (code == QAbstractSocket::RemoteHostClosedError)
                             return; // disconnected() follows with what is left to read
                         error = socket->errorString();
                         loop.quit();
                     });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        error = QStringLiteral("Tempo esgotado.");
        loop.quit();
    });
    // The timer gets what is left of the deadline shared by every redirect, not a fresh time
    // limit.
    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));

    const auto port = quint16(url.port(tls ? 443 : 80));
    if (tls)
        static_cast<QSslSocket *>(socket.get())->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    socket->abort();
    // A reader that failed or never finished becomes a UserError carrying the socket's error text
    // or the timeout text, or a generic text when there is none.
    if (!reader.finished())
        throw UserError(error.isEmpty() ? QStringLiteral("Resposta HTTP inválida.") : error);
}

} // namespace

void HttpResponseReader::feed(const QByteArray &bytes)
{
    if (m_state == State::Finished || m_state == State::Failed)
        return;
    m_buffer += bytes;
    if (m_state == State::Head)
        readHead();
    // Both steps can run in one call, so body bytes that arrived with the head are read at once.
    if (m_state == State::Body)
        readBody();
}

void HttpResponseReader::closed()
{
    if (m_state == State::Head)
        m_state = State::Failed;
    else if (m_state == State::Body)
        m_state = State::Finished;
}

QByteArray HttpResponseReader::header(const QByteArray &name) const
{
    for (const auto &[key, value] : m_headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

void HttpResponseReader::readHead()
{
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    // The blank line must come within HeadLimit; a longer buffer without one fails, and a shorter
    // one waits for more bytes.
    if (end < 0 || end > HeadLimit) {
        if (m_buffer.size() > HeadLimit)
            m_state = State::Failed;
        return;
    }
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    // "HTTP/1.1 301 Moved" gives status 301; the version must start with "HTTP/1." and the code
    // must lie between 100 and 599.
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    bool ok = false;
    m_status = statusLine.value(1).toInt(&ok);
    if (!statusLine.first().startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 599) {
        m_state = State::Failed;
        return;
    }
    // Lines are split on '\n' and trimmed, which removes the '\r'; a line with no colon after its
    // first character is skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            m_headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    m_buffer.remove(0, end + 4);
    // Only a success has a body worth reading.
    if (m_status / 100 != 2) {
        // A non-2xx answer finishes here with its headers kept, so httpGet can still read
        // Location.
        m_state = State::Finished;
        return;
    }
    m_chunked = header("Transfer-Encoding").toLower().contains("chunked");
    const QByteArray length = header("Content-Length");
    // Chunked framing wins over Content-Length; without a length m_contentLength stays -1, and the
    // body is read until bodyLimit or the close.
    if (!m_chunked && !length.isEmpty()) {
        m_contentLength = length.toLongLong(&ok);
        if (!ok || m_contentLength < 0) {
            m_state = State::Failed;
            return;
        }
    }
    m_state = State::Body;
}

void HttpResponseReader::readBody()
{
    if (m_chunked) {
        decodeChunks();
        return;
    }
    // Content-Length 100 with bodyLimit 50 gives wanted 50, so the read finishes at 50 bytes and
    // drops the rest.
    const qint64 wanted = m_contentLength < 0 ? m_bodyLimit : std::min<qint64>(m_contentLength, m_bodyLimit);
    m_body += m_buffer.left(wanted - m_body.size());
    m_buffer.clear();
    if (m_body.size() >= wanted)
        m_state = State::Finished;
}

// The chunks are decoded again from the start as bytes come: the raw body is bounded,
// so this stays cheap.
void HttpResponseReader::decodeChunks()
{
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = m_buffer.indexOf("\r\n", at);
        if (lineEnd < 0)
            break;
        bool ok = false;
        // The size line is hex with any ";" extension dropped: "1a;x" gives 26.
        const qint64 size = m_buffer.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            m_state = State::Failed;
            return;
        }
        const qsizetype data = lineEnd + 2;
        body += m_buffer.mid(data, std::min<qint64>(size, m_buffer.size() - data));
        if (size == 0 || body.size() >= m_bodyLimit) {
            m_body = body.left(m_bodyLimit);
            m_state = State::Finished;
            return;
        }
        // Steps over the data and its CRLF: for "5\r\nhello\r\n0\r\n\r\n", at moves from 0 to 10,
        // and the zero chunk there finishes the body.
        at = data + size + 2;
        if (at > m_buffer.size())
            break;
    }
    m_body = body;
    if (m_buffer.size() > m_bodyLimit + HeadLimit)
        m_state = State::Failed; // framing without end
}

QByteArray httpGet(const QUrl &start, const HttpHeaders &headers, int timeLimitMs, qsizetype bodyLimit)
{
    const QDeadlineTimer deadline(timeLimitMs);
    QUrl url = start;
    for (int redirects = 0;; ++redirects) {
        if (!isHttp(url))
            throw UserError(QStringLiteral("Endereço inválido: %1").arg(url.toString()));
        // Each URL gets a fresh reader, so the headers of a redirect do not carry over.
        HttpResponseReader reader(bodyLimit);
        exchange(url, headers, deadline, reader);
        const int status = reader.status();
        if (status / 100 == 2)
            return reader.body();
        const QByteArray location = reader.header("Location");
        if (!isRedirect(status) || location.isEmpty() || redirects == kRedirectLimit)
            throw UserError(QStringLiteral("HTTP %1").arg(status));
        // A relative Location resolves against the current URL, so "/new" keeps the current scheme
        // and host.
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        // Never from an encrypted connection to a plain one.
        if (url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
            throw UserError(QStringLiteral("Redirecionamento recusado: %1").arg(next.toString()));
        url = next;
    }
}

} // namespace quorin::update
