#include "platform/data/StatementParameters.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <ibase.h>
#include <memory>

namespace quorin::data {

namespace {

ParameterSlot slotFor(const XSQLVAR &var)
{
    ParameterSlot slot;
    const int scale = -var.sqlscale;
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        slot.type = scale > 0 ? FieldType::Decimal : FieldType::SmallInt;
        break;
    case SQL_LONG:
        slot.type = scale > 0 ? FieldType::Decimal : FieldType::Integer;
        break;
    case SQL_INT64:
        slot.type = scale > 0 ? FieldType::Decimal : FieldType::LargeInt;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        slot.type = FieldType::Float;
        break;
    case SQL_TEXT:
    case SQL_VARYING:
        slot.type = FieldType::String;
        break;
    case SQL_TYPE_DATE:
        slot.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        slot.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        slot.type = FieldType::DateTime;
        break;
    case SQL_BLOB:
        slot.type = var.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob;
        break;
    case SQL_BOOLEAN:
        slot.type = FieldType::Boolean;
        break;
    default:
        break;
    }
    slot.scale = slot.type == FieldType::Decimal ? scale : 0;
    return slot;
}

} // namespace

QVector<ParameterSlot> describeParameters(const QSqlQuery &prepared)
{
    const QSqlResult *result = prepared.result();
    if (!result || !prepared.driver() || prepared.driver()->dbmsType() != QSqlDriver::Interbase)
        return {};
    const QVariant handle = result->handle();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return {};
    isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(handle.constData());
    if (!statement)
        return {};

    ISC_STATUS_ARRAY status;
    short capacity = 16;
    std::unique_ptr<XSQLDA, decltype(&free)> sqlda(nullptr, &free);
    for (;;) {
        sqlda.reset(static_cast<XSQLDA *>(malloc(XSQLDA_LENGTH(capacity))));
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = capacity;
        if (isc_dsql_describe_bind(status, &statement, SQLDA_VERSION1, sqlda.get()))
            return {};
        if (sqlda->sqld <= sqlda->sqln)
            break;
        capacity = sqlda->sqld;
    }
    QVector<ParameterSlot> described;
    for (int i = 0; i < sqlda->sqld; ++i)
        described << slotFor(sqlda->sqlvar[i]);
    return described;
}

} // namespace quorin::data
