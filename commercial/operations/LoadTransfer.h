#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace quorin::commercial {

// Moving an invoiced order from its load to another existing load. Each step works on
// what the step before it found: the load search only after an order was found, the
// transfer only after a load was found; a search that finds nothing, or a field edited
// after its search, takes the later steps away again.
class LoadTransfer
{
public:
    struct Order {
        int order = 0;
        int load = 0;
        QDate registered;
        quorin::data::Decimal grossValue;
        int deliverer = 0;
        QString delivererName;
    };
    struct Load {
        int load = 0;
        int deliverer = 0; // of the first invoice row listed
        QString delivererName;
    };

    explicit LoadTransfer(QSqlDatabase database) : m_database(database) {}

    // A typed number that is no whole number throws the conversion error.
    std::optional<Order> findOrder(const QString &typed);
    std::optional<Load> findLoad(const QString &typed);
    void orderEdited();
    void loadEdited();

    bool canSearchLoad() const { return m_order.has_value(); }
    bool canTransfer() const { return m_order && m_load; }

    // Runs PRC_ALT_NUM_CARGA for company 1 with the order and load found; the
    // database's error is thrown and the state stays.
    void transfer();

private:
    QSqlDatabase m_database;
    std::optional<Order> m_order;
    std::optional<Load> m_load;
};

} // namespace quorin::commercial
