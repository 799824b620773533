#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Plan, RHP and lot numbering and the correction of an RHP's dates. Each step takes
// its number from the counter first (a failed step leaves a gap), then writes every
// row of its order in one transaction whose UPDATE repeats the listing's condition:
// an order that another workstation numbered since the list was read changes nothing
// and the step says so (StaleStepError).
namespace quorin::production {

// The rows of one order as the numbering lists show them.
struct OrderKey {
    QString order; // COD_ORDEM_PROD
    QString pp;    // COD_PP
    QString rhp;   // COD_RHP
    int product = 0; // COD_PROD_ACAB
};

struct NumberedLot {
    QString number;
    QDate manufacture;
    QDate expiry;
};

// An order of an RHP as the correction tab listed it.
struct ListedOrder {
    OrderKey key;
    int status = 0;
};

class OrderNumbering
{
public:
    // takeNumber: the counter (GeraNumero of the production data module).
    OrderNumbering(QSqlDatabase db, std::function<int(const QString &key)> takeNumber);

    // One new plan number for every listed order, all or none.
    QString numberPlan(const QStringList &orders) const;
    // The RHP of one order of a plan: status 0 to 1, the database's date and time.
    QString numberRhp(const OrderKey &key) const;
    // The lot of an RHP in production, made and expiring after the workstation's clock.
    NumberedLot numberLot(const OrderKey &key) const;
    // New manufacture date (the expiry follows) for the listed rows, logged once with
    // the dates the first of them held until then.
    QDate correctDates(const QVector<ListedOrder> &rows, const QDate &manufacture) const;

private:
    QSqlDatabase m_db;
    std::function<int(const QString &)> m_takeNumber;
};

} // namespace quorin::production
