#pragma once

#include "platform/data/Decimal.h"
#include "platform/data/SqlQuery.h"

#include <QDate>
#include <QHash>

namespace quorin::fiscal {

// The amounts of the management result statement for a period, over every company.
struct ResultFigures {
    data::Decimal commission; // C
    data::Decimal netSales;   // V
    data::Decimal cost;       // K: cost of the goods sold
    data::Decimal expenses;   // D: paid, outside group 100, accounts of type "D"

    data::Decimal grossBalance() const { return netSales - commission - cost; }
    data::Decimal finalBalance() const { return grossBalance() - expenses; }
};

// An amount as the statement shows it: "1.234,56".
QString statementMoney(const data::Decimal &amount);
// An amount's share of net sales in percent, "55,00"; "0,00" when there are no net sales.
QString shareOfNetSales(const data::Decimal &amount, const data::Decimal &netSales);

// Reads the statement's amounts, one query each, in the order the window shows them.
class ResultStatement
{
public:
    explicit ResultStatement(data::ConnectionSource connection);

    data::Decimal commission(const QDate &from, const QDate &to) const;
    // Net sales and the cost of the goods sold.
    std::pair<data::Decimal, data::Decimal> salesAndCost(const QDate &from, const QDate &to) const;
    data::Decimal expenses(const QDate &from, const QDate &to) const;

    // The statement of the printed report's dataset.
    static QString reportStatement();

private:
    QHash<QString, data::Decimal> sums(const QString &statement, const QDate &from, const QDate &to) const;

    data::ConnectionSource m_connection;
};

} // namespace quorin::fiscal
