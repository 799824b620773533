#pragma once

#include "fiscal/sped/SpedData.h"

#include <QSqlDatabase>
#include <functional>

namespace quorin::sped {

// The register queries of the fiscal file. Opening them reads every row the file is
// written from, with the period's dates bound as parameters, and shows the notices
// the user sees before some of them.
class SpedChains
{
public:
    using Notice = std::function<void(const QString &)>;

    SpedChains(const QSqlDatabase &database, Notice notice);

    // Throws UserError with the database's message when a query fails.
    SpedData open(const SpedOptions &options) const;

    // The products in the stock at the date that have no packaging.
    RowSet stockWithoutPackaging(const QDate &date) const;

private:
    struct Period {
        QDate dtInicial;
        QDate dtFinal;
    };
    RowSet periodQuery(const QString &name, const Period &period) const;
    RowSet stockQuery(const QString &name, const QDate &date) const;
    RowSet namedItems(const Period &period, const QDate &stockDate) const;
    RowSet run(const QString &name, const QList<QPair<QString, QDate>> &params) const;

    QSqlDatabase m_database;
    Notice m_notice;
};

} // namespace quorin::sped
