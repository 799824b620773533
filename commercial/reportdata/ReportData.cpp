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
        for (const reportdata::ColumnFormat &own : row.formats) {
            if (own.column == field->fieldName())
                format = own.format;
        }
        field->setDisplayFormat(format);
    }
}

void addTable(DataModule &module, const QVector<reportdata::ReportDataSetRow> &table)
{
    for (const reportdata::ReportDataSetRow &row : table) {
        SimpleDataSet &dataSet =
            module.addReportDataSet(row.dataSet, reportdata::reportStatement(row.dataSet), row.connection, row.open);
        dataSet.beforeOpen = [&row](DataSet &ds) {
            reportdata::fillReportParameters(row, static_cast<SimpleDataSet &>(ds));
        };
        dataSet.setFieldSetup([&row](DataSet &ds) { setColumnFormats(row, ds); });
    }
}

} // namespace

void registerReportData(DataModule &module)
{
    addTable(module, reportdata::salesReportDataSets());
    addTable(module, reportdata::otherReportDataSets());
    auto &registry = ReportDataRegistry::instance();
    registry.addConnection(QStringLiteral("rvdsEmp"), &module.sds(QStringLiteral("sdsEmp")));
    registry.addConnection(QStringLiteral("Rvdsuf"), &module.sds(QStringLiteral("sdsUf")));
}
