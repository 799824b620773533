/*
 * Reads the update server's host from the program's settings, decides whether the machine is
 * online, fetches a version text from that host over HTTP and reads it as a number. UpdateCheck
 * ties these together: it needs an empty host or no connection to answer false with no request at
 * all; otherwise it fetches, parses and compares with the running program's version. It turns an
 * unreadable reply or a thrown std::exception into false as well.
 */
#include "shell/update/VerificaVersao.h"

#include "platform/core/IniFile.h"
#include "platform/core/WindowsPath.h"
#include "shell/update/HttpGet.h"

#include <QLocale>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <cmath>

namespace quorin::update {

namespace {
// Only six characters of the reply are read; a server that sends more is cut off here.
constexpr qint64 kReplyLimit = 4096;
} // namespace

QString updateServerHost()
{
    return IniFile::load(programFolder() + QStringLiteral("dbxconnections.ini"))
        .value(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"))
        .trimmed();
}

bool machineIsConnected()
{
    // The system backend may fail to load or answer Unknown; in both cases the answer comes from
    // the interface scan below.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    // Any single interface that is up, running and not loopback counts as connected.
    return std::any_of(interfaces.cbegin(), interfaces.cend(), [](const QNetworkInterface &i) {
        const auto flags = i.flags();
        return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack);
    });
}

QString verificar_versao(const QString &host, int timeLimitMs)
{
    const QByteArray body = httpGet(
        QUrl(QStringLiteral("http://%1/atualizacao/validaversao.txt").arg(host)),
        {{"Accept", "text/html, */*"},
         {"User-Agent", "Mozilla/5.0 (compatible; IndyLibrary)"},
         {"Content-Type", "application/x-www-form-urlencoded"}},
        timeLimitMs, kReplyLimit);
    // Characters at index 2 to 5 are kept: a body "v=1.25\r\n" gives "1.25". A body of under three
    // characters gives an empty text, which readVersion rejects.
    return QString::fromUtf8(body).mid(2, 4);
}

std::optional<double> readVersion(const QString &text)
{
    bool ok = false;
    // The C locale keeps the result independent of the user's locale, and the comma becomes a
    // point first, so "1,25" and " 1.25 " both read as 1.25.
    const double value = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
    // Text that parses to infinity or NaN is refused, so the caller never compares against a
    // non-finite version.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

UpdateCheck::UpdateCheck(std::function<bool()> connected, QString host, int timeLimitMs)
    : m_connected(std::move(connected)), m_host(std::move(host)), m_timeLimitMs(timeLimitMs)
{
}

bool UpdateCheck::offersOtherVersion(double programVersion) const
{
    // The short-circuit means the connection probe runs only when a host is configured, and
    // neither runs a request when either fails.
    if (m_host.isEmpty() || !m_connected())
        return false;
    try {
        const std::optional<double> offered = readVersion(verificar_versao(m_host, m_timeLimitMs));
        // The comparison is exact and goes both ways: offered 1.25 against program 1.3 also
        // answers true.
        return offered && *offered != programVersion;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace quorin::update
