#include "platform/data/ServerAnswer.h"

#include "platform/data/Connection.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <ibase.h>

namespace quorin {

QString serverOf(const QString &databaseName)
{
    static const QRegularExpression url(QStringLiteral("^inet[46]?://([^/]+)/"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = url.match(databaseName); match.hasMatch())
        return match.captured(1);
    // One letter before the colon is a drive, a leading slash a local path.
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    if (colon < 2 || databaseName.startsWith(QLatin1Char('/')))
        return {};
    return databaseName.left(colon);
}

namespace {

void appendItem(QByteArray &dpb, char item, QByteArray value)
{
    value.truncate(255);
    dpb += item;
    dpb += char(value.size());
    dpb += value;
}

} // namespace

void expectServerAnswer(const QString &databaseName, const QString &user, const QString &password)
{
    const QString server = serverOf(databaseName);
    if (server.isEmpty())
        return;
    QByteArray dpb(1, char(isc_dpb_version1));
    appendItem(dpb, char(isc_dpb_user_name), user.toLocal8Bit());
    appendItem(dpb, char(isc_dpb_password), password.toLocal8Bit());
    const qint32 seconds = ServerAnswerSeconds;
    QByteArray timeout(4, '\0'); // little-endian, as every number of a parameter block
    for (int i = 0; i < 4; ++i)
        timeout[i] = char((seconds >> (8 * i)) & 0xFF);
    appendItem(dpb, char(isc_dpb_connect_timeout), timeout);

    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    QElapsedTimer waited;
    waited.start();
    const QByteArray name = databaseName.toLocal8Bit();
    if (isc_attach_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData()) == 0) {
        isc_detach_database(status, &handle);
        return;
    }
    // A server that refuses, or a wrong password or path, fails at once; only silence
    // lasts the whole wait.
    if (waited.elapsed() >= (ServerAnswerSeconds - 1) * 1000)
        throw UnavailableDatabase(QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em %2 segundos.")
                                      .arg(server)
                                      .arg(ServerAnswerSeconds));
}

} // namespace quorin
