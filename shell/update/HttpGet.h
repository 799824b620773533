#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace quorin::update {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Reads one HTTP/1.1 response as it arrives, within bounds: a status line and headers
// longer than HeadLimit, or a body beyond bodyLimit, end the read (the body is then cut
// off there). Plain and chunked bodies.
class HttpResponseReader
{
public:
    static constexpr qsizetype HeadLimit = 16 * 1024;

    explicit HttpResponseReader(qsizetype bodyLimit) : m_bodyLimit(bodyLimit) {}

    void feed(const QByteArray &bytes);
    // The server closed the connection: whatever body came is the body.
    void closed();

    bool finished() const { return m_state == State::Finished; }
    bool failed() const { return m_state == State::Failed; }
    int status() const { return m_status; }
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    QByteArray body() const { return m_body; }

private:
    enum class State { Head, Body, Finished, Failed };
    void readHead();
    void readBody();
    void decodeChunks();

    qsizetype m_bodyLimit;
    State m_state = State::Head;
    QByteArray m_buffer;
    int m_status = 0;
    HttpHeaders m_headers;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    QByteArray m_body;
};

// GET of a small text by HTTP or HTTPS, read end to end by this program so that its
// bounds hold: one time limit for the whole fetch, redirects included (a redirect from
// HTTPS to HTTP is refused), the head and the body bounded as above, and every
// connection closed as soon as its read ends, by success, by a bound or by the time
// limit. Returns the body of a 2xx answer; throws UserError otherwise.
QByteArray httpGet(const QUrl &url, const HttpHeaders &headers, int timeLimitMs, qsizetype bodyLimit);

} // namespace quorin::update
