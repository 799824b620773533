#pragma once

#include <QByteArray>
#include <QString>

namespace quorin::access {

// The columns of a users-table row that decide what it grants.
struct SignedAccount {
    int id = 0;
    QString typeRec;  // "U" user, "P" profile
    QString login;
    QString password; // as stored
    int profile = 0;  // a user's profile number
    int privileged = 0;
};

// Each row of the users and rights tables carries a key computed, with the
// installation's secret, from every column that grants something; a row added or
// altered by hand, or signed under another installation's secret, grants nothing.
class RowSigner
{
public:
    explicit RowSigner(QByteArray secret) : m_secret(std::move(secret)) {}

    QString userKey(const SignedAccount &row) const;
    QString rightKey(int id, const QString &module, const QString &componentName) const;

private:
    QString keyOf(const QStringList &parts) const;

    QByteArray m_secret;
};

} // namespace quorin::access
