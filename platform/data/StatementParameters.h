#pragma once

#include "platform/data/FieldType.h"

#include <QVector>

class QSqlQuery;

namespace quorin::data {

// The type the database expects at one "?" of a prepared statement.
struct ParameterSlot {
    FieldType type = FieldType::Unknown;
    int scale = 0; // decimals of a Decimal
};

// The slots of a statement prepared on a Firebird connection, in order; empty when
// the driver does not tell.
QVector<ParameterSlot> describeParameters(const QSqlQuery &prepared);

} // namespace quorin::data
