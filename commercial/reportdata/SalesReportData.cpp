#include "commercial/reportdata/SalesReportData.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "platform/core/AbortError.h"
#include "platform/data/DataModule.h"

#include <QFile>

using namespace quorin::data;

namespace {

QString statementOf(const QString &dataSet)
{
    QFile file(QStringLiteral(":/reportdata/sql/%1.sql").arg(dataSet));
    if (!file.open(QIODevice::ReadOnly))
        throw quorin::UserError(QStringLiteral("The statement of %1 is missing.").arg(dataSet));
    return QString::fromUtf8(file.readAll());
}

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

} // namespace

void registerSalesReportData(DataModule &module)
{
    for (const reportdata::ReportDataSetRow &row : reportdata::salesReportDataSets()) {
        SimpleDataSet &dataSet = module.addReportDataSet(row.dataSet, statementOf(row.dataSet), row.connection);
        dataSet.beforeOpen = [&row](DataSet &ds) {
            reportdata::fillReportParameters(row, static_cast<SimpleDataSet &>(ds));
        };
        dataSet.setFieldSetup([&row](DataSet &ds) { setColumnFormats(row, ds); });
    }
}
