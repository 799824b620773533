/*
 * Answers two seller questions for company 1 with bound queries on the connection that dm_modulo
 * provides: which seller code a user is tied to, and what name a seller code has.
 */
#include "commercial/filterwindows/SellerLookup.h"

#include "commercial/filterwindows/FilterControls.h"
#include "platform/data/SqlQuery.h"
#include "shell/md_modulo.h"

#include <QSqlQuery>

namespace quorin::commercial {

namespace {

data::ConnectionSource generalConnection()
{
    // Returns a function that reads dm_modulo->conexao() each time it is called.
    return [] { return dm_modulo->conexao(); };
}

} // namespace

QString SellerLookup::sellerOfUser(int userCode)
{
    data::SqlQuery qryaux(generalConnection(),
                          QStringLiteral("select coalesce(cod_vendedor,0) vendedor"
                                         "  from usuario"
                                         " where cod_emp = 1 and cod_usuario = :cod_usuario"));
    qryaux.paramByName(QStringLiteral("cod_usuario")).setAsInteger(userCode);
    QSqlQuery &rows = qryaux.execute();
    // coalesce turns a null seller into 0, and a missing user row also yields "0", so callers test
    // a single value.
    return rows.next() ? rows.value(0).toString() : QStringLiteral("0");
}

std::optional<QString> SellerLookup::sellerName(const QString &code)
{
    // At most nine characters keeps the code within 999999999 before toLongLong; "1234567890"
    // returns none without running a query.
    if (!isWholeNumber(code.trimmed()) || code.trimmed().size() > 9)
        return std::nullopt;
    data::SqlQuery qryaux(generalConnection(),
                          QStringLiteral("select nom_vendedor"
                                         "  from vendedor"
                                         " where cod_emp = 1 and cod_vendedor = :cod_vendedor"));
    qryaux.paramByName(QStringLiteral("cod_vendedor")).setAsInteger(code.trimmed().toLongLong());
    QSqlQuery &rows = qryaux.execute();
    if (!rows.next())
        return std::nullopt;
    return rows.value(0).toString();
}

} // namespace quorin::commercial
