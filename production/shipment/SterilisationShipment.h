#pragma once

#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace quorin::production {

// A lot waiting for the shipment, as the window listed it.
struct ShippedLot {
    QString rhp;
    QString lot;
};

struct ShipmentRequest {
    int shipment = 0;    // taken when the shipment was started
    int order = 0;       // the commercial order's number, taken before the save
    int steriliser = 0;  // customer code
    int carrier = 0;     // carrier's supplier code
    qint64 boxes = 0;
    data::Decimal unitValue; // per box
    QVector<ShippedLot> lots;
};

// Sends the listed lots to the outside steriliser: writes the steriliser's commercial
// order (header and item, for the invoicing side of the family to invoice) and then
// stamps every row of each RHP with the shipment, the database's date and the order,
// all in one transaction. Only RHPs still waiting for a shipment are stamped: one that
// another workstation shipped meanwhile rolls everything back (StaleStepError). The
// RHPs keep status 2 and get no log row.
class SterilisationShipment
{
public:
    explicit SterilisationShipment(QSqlDatabase db);

    void save(const ShipmentRequest &request);

private:
    QSqlDatabase m_db;
};

// "Número Remessa: 12 Lotes da Remessa: 15A26 / 16A26 / ", cut at 600 characters.
QString shipmentObservation(int shipment, const QVector<ShippedLot> &lots);

// A typed amount in the Brazilian form ("1500", "1500,5", "1.500,00"); UserError with
// the message when it is not one.
data::Decimal typedAmount(const QString &text, const QString &message);

} // namespace quorin::production
