#pragma once

#include "platform/data/FieldType.h"

#include <QString>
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

// One column of a prepared select as the database describes it.
struct ResultColumn {
    QString name;    // the column's name or alias
    QString table;   // the table it comes from; empty for an expression
    FieldType type = FieldType::Unknown;
    int scale = 0;   // decimals of a Decimal
    int length = 0;  // bytes of a text
};

// The columns of a statement prepared on a Firebird connection, in order; empty when
// the driver does not tell or the statement returns no rows.
QVector<ResultColumn> describeColumns(const QSqlQuery &prepared);

// True for a plain select (not a procedure call, not a select for update).
bool isPlainSelect(const QSqlQuery &prepared);

} // namespace quorin::data
