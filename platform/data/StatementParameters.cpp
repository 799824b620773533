/*
 * Reads Firebird's own description of a statement prepared through Qt's Interbase driver. The
 * native statement handle is taken from the driver's result and described with the Firebird client
 * into an XSQLDA. Each item is mapped to a FieldType with its scale: the parameter description
 * serves binding, the column description serves reading. isPlainSelect asks the server for the
 * statement's type. Where no handle can be had, the functions give empty lists or false.
 */
#include "platform/data/StatementParameters.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <ibase.h>
#include <memory>

namespace quorin::data {

namespace {

FieldType typeOf(const XSQLVAR &var)
{
    // A negative sqlscale marks a scaled integer. Example: NUMERIC(15,2) comes as SQL_INT64 with
    // sqlscale -2 and maps to Decimal.
    const bool scaled = var.sqlscale < 0;
    // The low bit of sqltype only marks a nullable item, so it is cleared before matching.
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return scaled ? FieldType::Decimal : FieldType::SmallInt;
    case SQL_LONG:
        return scaled ? FieldType::Decimal : FieldType::Integer;
    case SQL_INT64:
        return scaled ? FieldType::Decimal : FieldType::LargeInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT:
        return FieldType::FixedChar;
    case SQL_VARYING:
        return FieldType::String;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BLOB:
        // Blob subtype 1 holds text.
        return var.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Unknown;
    }
}

ParameterSlot slotFor(const XSQLVAR &var)
{
    ParameterSlot slot;
    slot.type = typeOf(var);
    // A fixed-length text parameter is bound as a plain string.
    if (slot.type == FieldType::FixedChar)
        slot.type = FieldType::String;
    // The scale is kept as a positive count of decimals: sqlscale -2 gives 2.
    slot.scale = slot.type == FieldType::Decimal ? -var.sqlscale : 0;
    return slot;
}

ResultColumn columnFor(const XSQLVAR &var)
{
    ResultColumn column;
    column.name = QString::fromUtf8(var.aliasname, var.aliasname_length).simplified();
    column.table = QString::fromUtf8(var.relname, var.relname_length);
    column.type = typeOf(var);
    column.scale = column.type == FieldType::Decimal ? -var.sqlscale : 0;
    column.length = var.sqllen;
    return column;
}

isc_stmt_handle statementOf(const QSqlQuery &prepared)
{
    const QSqlResult *result = prepared.result();
    // Another driver, a missing result or a handle of another type gives 0, which every caller
    // reads as "cannot tell".
    if (!result || !prepared.driver() || prepared.driver()->dbmsType() != QSqlDriver::Interbase)
        return 0;
    const QVariant handle = result->handle();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return 0;
    return *static_cast<const isc_stmt_handle *>(handle.constData());
}

using Describe = ISC_STATUS (*)(ISC_STATUS *, isc_stmt_handle *, unsigned short, XSQLDA *);

// The statement's input or output description, grown until every item fits.
std::unique_ptr<XSQLDA, decltype(&free)> described(const QSqlQuery &prepared, Describe describe)
{
    std::unique_ptr<XSQLDA, decltype(&free)> sqlda(nullptr, &free);
    isc_stmt_handle statement = statementOf(prepared);
    if (!statement)
        return sqlda;
    ISC_STATUS_ARRAY status;
    short capacity = 16;
    for (;;) {
        // Example: a select of 20 columns is first described into 16 slots, reports sqld 20, and
        // is described again into 20.
        sqlda.reset(static_cast<XSQLDA *>(malloc(XSQLDA_LENGTH(capacity))));
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = capacity;
        if (describe(status, &statement, SQLDA_VERSION1, sqlda.get())) {
            // A failed describe gives a null pointer, which the callers turn into an empty list.
            sqlda.reset();
            return sqlda;
        }
        if (sqlda->sqld <= sqlda->sqln)
            return sqlda;
        capacity = sqlda->sqld;
    }
}

} // namespace

QVector<ParameterSlot> describeParameters(const QSqlQuery &prepared)
{
    const auto sqlda = described(prepared, &isc_dsql_describe_bind);
    QVector<ParameterSlot> parameters;
    for (int i = 0; sqlda && i < sqlda->sqld; ++i)
        parameters << slotFor(sqlda->sqlvar[i]);
    return parameters;
}

QVector<ResultColumn> describeColumns(const QSqlQuery &prepared)
{
    const auto sqlda = described(prepared, &isc_dsql_describe);
    QVector<ResultColumn> columns;
    for (int i = 0; sqlda && i < sqlda->sqld; ++i)
        columns << columnFor(sqlda->sqlvar[i]);
    return columns;
}

bool isPlainSelect(const QSqlQuery &prepared)
{
    isc_stmt_handle statement = statementOf(prepared);
    if (!statement)
        return false;
    ISC_STATUS_ARRAY status;
    char item = isc_info_sql_stmt_type;
    char buffer[16];
    // The reply holds the item byte, a two-byte length and the value. A failed call, or another
    // item first, counts as not a plain select.
    if (isc_dsql_sql_info(status, &statement, 1, &item, sizeof buffer, buffer) || buffer[0] != item)
        return false;
    // isc_vax_integer reads Firebird's little-endian numbers whatever the machine's byte order.
    const short length = short(isc_vax_integer(buffer + 1, 2));
    return isc_vax_integer(buffer + 3, length) == isc_info_sql_stmt_select;
}

} // namespace quorin::data
