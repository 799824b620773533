/*
 * Registers each sales report row as a report dataset. Its parameters are filled from its window
 * just before it opens, and its data fields get display formats once they are set up.
 */
#include "commercial/reportdata/SalesReportData.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "commercial/reportdata/ReportSql.h"
#include "platform/data/DataModule.h"

using namespace quorin::data;

namespace {

void setColumnFormats(const reportdata::ReportDataSetRow &row, DataSet &dataSet)
{
    for (Field *field : dataSet.fields()) {
        // Calculated and other non-data fields are left as they are.
        if (field->kind() != FieldKind::Data)
            continue;
        QString format = reportdata::columnFormat(field->fieldName());
        for (const reportdata::ColumnFormat &own : row.formats) {
            // A format the row gives itself overrides the shared one, and the last match wins.
            if (own.column == field->fieldName())
                format = own.format;
        }
        field->setDisplayFormat(format);
    }
}

} // namespace

void registerSalesReportData(DataModule &module)
{
    for (const reportdata::ReportDataSetRow &row : reportdata::salesReportDataSets()) {
        SimpleDataSet &dataSet =
            module.addReportDataSet(row.dataSet, reportdata::reportStatement(row.dataSet), row.connection);
        // The row is captured by reference into the table that salesReportDataSets returns, so
        // that table must outlive the dataset.
        dataSet.beforeOpen = [&row](DataSet &ds) {
            reportdata::fillReportParameters(row, static_cast<SimpleDataSet &>(ds));
        };
        dataSet.setFieldSetup([&row](DataSet &ds) { setColumnFormats(row, ds); });
    }
}
