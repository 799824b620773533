/*
 * Registers the reports run straight from the main menu as report datasets with no parameters.
 * Each reads its statement from the reports_direct resources with shared pieces expanded. Field
 * setup then gives every column a display format: the row's value format for decimal and float
 * columns when it has one, otherwise the shared column format.
 */
#include "commercial/reports_direct/DirectReports.h"

#include "commercial/reportdata/ReportDataSetTable.h"
#include "commercial/reportdata/ReportSql.h"
#include "platform/core/AbortError.h"
#include "platform/data/DataModule.h"

#include <QFile>

using quorin::data::DataSet;
using quorin::data::FieldType;

namespace {

struct DirectReportDataSet {
    const char *dataSet;     // its statement is sql/<dataSet>.sql
    const char *connection;  // the report data connection
    const char *valueFormat; // of every number column; none: the shared column formats
};

// Only sdsrelcue sets a value format, so the others rely entirely on columnFormat.
const DirectReportDataSet kDataSets[] = {
    {"sdsPedidosAberto", "RvDsPedidosAberto", nullptr},
    {"sdsPedidoAbertoProd", "RvDsPedidoAbertoProd", nullptr},
    {"sdsRelProd", "RvdsRelProd", nullptr},
    {"sdsrelcue", "RvdsRelCue", "###,##0.00"},
    {"sdsrelprodsemcomissao", "RvdsRelprodsemcomissao", nullptr},
};

QString statementOf(const QString &dataSet)
{
    QFile file(QStringLiteral(":/reports_direct/sql/%1.sql").arg(dataSet));
    if (!file.open(QIODevice::ReadOnly))
        throw quorin::UserError(QStringLiteral("The statement of %1 is missing.").arg(dataSet));
    return reportdata::expandSharedPieces(QString::fromUtf8(file.readAll()));
}

void setFormats(DataSet &dataSet, const char *valueFormat)
{
    for (quorin::data::Field *field : dataSet.fields()) {
        const bool number = field->dataType() == FieldType::Decimal || field->dataType() == FieldType::Float;
        // With valueFormat null, number columns also take columnFormat, which is "" for a column
        // the shared table lacks.
        field->setDisplayFormat(valueFormat && number ? QString::fromLatin1(valueFormat)
                                                      : reportdata::columnFormat(field->fieldName()));
    }
}

} // namespace

void registerDirectReportData(quorin::data::DataModule &module)
{
    for (const DirectReportDataSet &row : kDataSets) {
        const QString name = QString::fromLatin1(row.dataSet);
        auto &dataSet = module.addReportDataSet(name, statementOf(name), QString::fromLatin1(row.connection));
        // The pointer is captured by value and points at a string literal, which lives for the
        // whole program.
        dataSet.setFieldSetup([format = row.valueFormat](DataSet &ds) { setFormats(ds, format); });
    }
}
