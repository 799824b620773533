/*
 * Adds one report dataset to the commercial data module, described by a static row: dataset and
 * connection names, the window whose date pickers give the period parameters, and the display
 * format of the payment column. The SQL comes from ResultStatement. Before each open the
 * parameters are filled from that row, and once the fields exist each listed column gets its
 * format.
 */
#include "fiscal/FiscalReportData.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "fiscal/ResultStatement.h"
#include "platform/data/DataModule.h"

namespace quorin::fiscal {

namespace {

const reportdata::ReportDataSetRow &resultStatementPayments()
{
    // Static, so the lambdas below can keep a reference to it for as long as the module holds
    // them.
    static const reportdata::ReportDataSetRow row = {
        QStringLiteral("sdsRelGerenAnal"),
        QStringLiteral("RvDsRelGerenAnal"),
        QStringLiteral("frm_cons_balancete"),
        {{QStringLiteral("dt_inicio"), reportdata::ParamSource::Date, QStringLiteral("dtInicial"), {}},
         {QStringLiteral("dt_fim"), reportdata::ParamSource::Date, QStringLiteral("DtFinal"), {}}},
        {{QStringLiteral("VLR_PGTO"), QStringLiteral("##,#0.00")}},
    };
    return row;
}

} // namespace

void registerFiscalReportData(data::DataModule &commercial)
{
    const reportdata::ReportDataSetRow &row = resultStatementPayments();
    data::SimpleDataSet &dataSet =
        commercial.addReportDataSet(row.dataSet, ResultStatement::reportStatement(), row.connection);
    dataSet.beforeOpen = [&row](data::DataSet &ds) {
        reportdata::fillReportParameters(row, static_cast<data::SimpleDataSet &>(ds));
    };
    // Columns the statement does not return are skipped, not reported.
    dataSet.setFieldSetup([&row](data::DataSet &ds) {
        for (const reportdata::ColumnFormat &format : row.formats)
            if (data::Field *field = ds.findField(format.column))
                field->setDisplayFormat(format.format);
    });
}

} // namespace quorin::fiscal
