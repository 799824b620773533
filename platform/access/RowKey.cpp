/*
 * Computes row keys as the hex HMAC-SHA256 of a record tag and a row's granting columns under the
 * installation secret; the "U1" and "R1" tags keep a user key from ever equalling a rights key
 * built from the same values.
 */
#include "platform/access/RowKey.h"

#include <QMessageAuthenticationCode>
#include <QStringList>

namespace quorin::access {

QString RowSigner::keyOf(const QStringList &parts) const
{
    // The 0x1F separator keeps parts apart, so "ab","c" and "a","bc" hash differently.
    const QByteArray data = parts.join(QChar(0x1F)).toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(data, m_secret, QCryptographicHash::Sha256).toHex());
}

QString RowSigner::userKey(const SignedAccount &row) const
{
    return keyOf({QStringLiteral("U1"), QString::number(row.id), row.typeRec.trimmed(), row.login,
                  row.password, QString::number(row.profile), QString::number(row.privileged)});
}

QString RowSigner::rightKey(int id, const QString &module, const QString &componentName) const
{
    return keyOf({QStringLiteral("R1"), QString::number(id), module, componentName});
}

} // namespace quorin::access
