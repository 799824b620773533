#include "platform/access/RowKey.h"

#include <QMessageAuthenticationCode>
#include <QStringList>

namespace quorin::access {

namespace {

QString keyOf(const QStringList &parts)
{
    static const QByteArray secret = QByteArrayLiteral("Quorin access rows");
    const QByteArray data = parts.join(QChar(0x1F)).toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256).toHex());
}

} // namespace

QString userRowKey(int id, const QString &typeRec, const QString &login, const QString &password)
{
    return keyOf({QString::number(id), typeRec, login, password});
}

QString rightRowKey(int id, const QString &componentName)
{
    return keyOf({QString::number(id), componentName});
}

} // namespace quorin::access
