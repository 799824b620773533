/*
 * Adds report datasets to a data module from the row tables and wires each to its parameter filler
 * and column formats. For each row the statement is fetched with reportStatement, passed through
 * expand when one is given, and added with the row's connection and open mode; before each open
 * the filler sets its parameters, and the field setup gives every data field a display format.
 */
#include "commercial/reportdata/ReportData.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "commercial/reportdata/ReportSql.h"
#include "platform/data/DataModule.h"
#include "platform/data/ReportDataRegistry.h"

using namespace quorin::data;

namespace {

void setColumnFormats(const reportdata::ReportDataSetRow &row, DataSet &dataSet)
{
    for (Field *field : dataSet.fields()) {
        if (field->kind() != FieldKind::Data)
            continue;
        QString format = reportdata::columnFormat(field->fieldName());
        // A row's own format replaces the default for its column; for TOTQTDEVND the
        // sales-by-seller row's "#####" wins over columnFormat's "##,##0.00".
        for (const reportdata::ColumnFormat &own : row.formats) {
            if (own.column == field->fieldName())
                format = own.format;
        }
        field->setDisplayFormat(format);
    }
}

} // namespace

void registerReportDataSets(DataModule &module, const QVector<reportdata::ReportDataSetRow> &rows,
                            const std::function<QString(const QString &)> &expand)
{
    for (const reportdata::ReportDataSetRow &row : rows) {
        QString sql = reportdata::reportStatement(row.dataSet);
        if (expand)
            sql = expand(sql);
        SimpleDataSet &dataSet = module.addReportDataSet(row.dataSet, sql, row.connection, row.open);
        // Both lambdas hold a reference to the row, so the row table must outlive the dataset; the
        // two tables used below are function-local statics.
        dataSet.beforeOpen = [&row](DataSet &ds) {
            reportdata::fillReportParameters(row, static_cast<SimpleDataSet &>(ds));
        };
        dataSet.setFieldSetup([&row](DataSet &ds) { setColumnFormats(row, ds); });
    }
}

void registerReportData(DataModule &module)
{
    registerReportDataSets(module, reportdata::salesReportDataSets());
    registerReportDataSets(module, reportdata::otherReportDataSets());
    auto &registry = ReportDataRegistry::instance();
    registry.addConnection(QStringLiteral("rvdsEmp"), &module.sds(QStringLiteral("sdsEmp")));
    registry.addConnection(QStringLiteral("Rvdsuf"), &module.sds(QStringLiteral("sdsUf")));
}
