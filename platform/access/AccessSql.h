#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>

namespace quorin::access {

// Runs a statement with its values bound by name; throws UserError with the
// database's message when it fails.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &values = {});

// Runs work inside one transaction: committed when it returns, rolled back when it throws.
void inTransaction(QSqlDatabase db, const std::function<void()> &work);

} // namespace quorin::access
