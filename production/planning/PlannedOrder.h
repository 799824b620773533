#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// A production order being planned: the lots listed for its formula's materials, the
// ones the user marked, and the save that reserves them and writes the order rows.
namespace quorin::production {

struct LotChoice {
    int material = 0;        // COD_PRODUTO of the raw material
    QString description;     // DES_PRODUTO
    int supplier = 0;        // FORN_LOTE
    QString lot;             // NUM_LOTE
    QString materialType;    // TIPO_MAT_PRIMA
    data::Decimal available; // QTD_DISP
    data::Decimal unitCost;  // VLR_CUE
    data::Decimal toTake;    // Totalabaixar
    bool marked = false;
};

struct PlannedOrder {
    QString order;          // COD_ORDEM_PROD
    QDate inclusion;        // DATA_INCLUSAO_OP
    int product = 0;        // COD_PROD_ACAB
    QString sterilisation;  // TIPO_ESTERILIZACAO
    data::Decimal quantity; // QTD_PRODUCAO
    data::Decimal cost;     // CUSTO_PRODUTO
    QVector<LotChoice> lots;
};

// What one lot gives the order: quantity × the formula's quantity per unit, to four
// decimals; the same value is reserved and written in the order row.
data::Decimal quantityToTake(const data::Decimal &quantity, const data::Decimal &perUnit);

// The order's cost figure: the unit costs of every listed lot, marked or not, each
// counted once, rounded to four decimals at each addition.
data::Decimal accumulatedCost(const QVector<LotChoice> &lots);

// Why the marked lots cannot make the order ("" when they can): one lot per material,
// each with the quantity it must give, and at least one lot marked.
QString choiceProblem(const QVector<LotChoice> &lots);

// Reserves every marked lot and writes one order row per lot (status 0, "GERADA",
// placeholders), all in one transaction. A lot that no longer has the quantity (another
// workstation reserved it) undoes everything and says which; so does a database error.
void savePlannedOrder(const QSqlDatabase &db, const PlannedOrder &order, int userCode);

} // namespace quorin::production
