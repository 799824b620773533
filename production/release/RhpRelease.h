#pragma once

#include "platform/data/Decimal.h"
#include "production/release/ReleaseFigures.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace quorin::production {

// A secondary-material lot of the released product, as the window lists it.
struct SecondaryLot {
    int material = 0;
    QString description;
    int supplier = 0;
    QString lot;
    data::Decimal available;
    bool chosen = true;
};

// Checks the chosen secondary lots against the boxes each is booked with: one lot per
// material, and enough available in each. UserError with the window's texts otherwise.
void validateSecondaryLots(const QVector<SecondaryLot> &lots, qint64 toBook);

// The checks of "Validar" and again of the release: an RHP whose final quantity is below
// zero (losses beyond its production and leftovers) cannot go into the stock for sale;
// then the chosen secondary lots as above. UserError with the window's texts otherwise.
void validateRelease(const QString &rhp, const ReleaseFigures &figures, const QVector<SecondaryLot> &lots);

// Releases an approved RHP for sale, in one transaction: re-reads the RHP under the
// release's listing condition (status 5, "APROVADO", every date set, the shipment order
// invoiced), works out its figures from the database and validates them as above before
// anything is written; books each chosen secondary lot (only while it still has
// enough); closes every row of the RHP and lot (status 6, "FINALIZADA") with its log
// row; and puts the whole boxes into the finished-lot stock. A stock row that cannot be
// written rolls the RHP back: a lot is never "FINALIZADA" without its stock row.
class RhpRelease
{
public:
    explicit RhpRelease(QSqlDatabase db);
    RhpRelease(QSqlDatabase db, int userCode);

    void release(const QString &rhp, const QVector<SecondaryLot> &lots);

private:
    QSqlDatabase m_db;
    int m_user;
};

} // namespace quorin::production
