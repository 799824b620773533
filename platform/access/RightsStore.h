#pragma once

#include "platform/access/RowKey.h"

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

namespace quorin::access {

// Rights of users and profiles on the items of one application, in UCTabRights.
class RightsStore
{
public:
    RightsStore(QSqlDatabase db, RowSigner signer, QString applicationId);

    // Item names granted to the user or profile; a row whose key does not match grants nothing.
    QSet<QString> granted(int id) const;
    bool hasAny(int id) const;
    void grant(int id, const QStringList &items);
    // Makes the rights on the items of scope exactly those of items (one transaction);
    // rows on items outside scope stay.
    void replace(int id, const QSet<QString> &items, const QStringList &scope);
    // Signs every row of the application again with this store's signer.
    void signAll();

private:
    void insert(int id, const QString &item) const;

    QSqlDatabase m_db;
    RowSigner m_signer;
    QString m_applicationId;
};

} // namespace quorin::access
