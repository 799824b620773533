#include "shell/update/VerificaVersao.h"

#include "platform/core/AbortError.h"
#include "platform/core/IniFile.h"
#include "platform/core/WindowsPath.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTimer>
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
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    return std::any_of(interfaces.cbegin(), interfaces.cend(), [](const QNetworkInterface &i) {
        const auto flags = i.flags();
        return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack);
    });
}

QString verificar_versao(const QString &host, int timeLimitMs)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://%1/atualizacao/validaversao.txt").arg(host)));
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/5.0 (compatible; IndyLibrary)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager client;
    QNetworkReply *reply = client.get(request);
    reply->setReadBufferSize(kReplyLimit);
    QByteArray body;
    bool cutOff = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(kReplyLimit - body.size());
        if (body.size() < kReplyLimit)
            return;
        cutOff = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // One limit for the whole fetch, redirects included, so the start never hangs.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(timeLimitMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    body += reply->read(kReplyLimit - body.size());
    const bool failed = !cutOff && reply->error() != QNetworkReply::NoError;
    const QString error = reply->errorString();
    delete reply;
    if (failed)
        throw UserError(error);
    return QString::fromUtf8(body).mid(2, 4);
}

std::optional<double> readVersion(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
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
    if (m_host.isEmpty() || !m_connected())
        return false;
    try {
        const std::optional<double> offered = readVersion(verificar_versao(m_host, m_timeLimitMs));
        return offered && *offered != programVersion;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace quorin::update
