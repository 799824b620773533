/*
 * Builds the fiscal data module's two summary report datasets, one per entry of summaries(), with
 * their SQL read by name from the dm_fiscal.sql catalog. Each dataset gets the dtinicial and
 * dtfinal parameters, a beforeOpen hook that fills them from its report row, and two-decimal
 * display for numeric fields.
 */
#include "fiscal/unt_dm_fiscal.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "platform/data/SqlCatalog.h"

TdmFiscal *dmFiscal = nullptr;

namespace {

using reportdata::ParamSource;

// Both summaries read the period of the summary window while a report runs.
const QVector<reportdata::ReportParam> kPeriod = {
    {QStringLiteral("dtinicial"), ParamSource::Date, QStringLiteral("DateTimePicker1"), {}},
    {QStringLiteral("dtfinal"), ParamSource::Date, QStringLiteral("DateTimePicker2"), {}},
};

// The rows are a function-local static so they outlive the constructor, because each beforeOpen
// hook keeps a reference to its row.
const QVector<reportdata::ReportDataSetRow> &summaries()
{
    static const QVector<reportdata::ReportDataSetRow> rows = {
        {QStringLiteral("sdsApICMSEnt"), QStringLiteral("RvdsApICMSEnt"), QStringLiteral("frm_apuracao_icms"), kPeriod, {}},
        {QStringLiteral("sdsApICMSSai"), QStringLiteral("RvdsApICMSSai"), QStringLiteral("frm_apuracao_icms"), kPeriod, {}},
    };
    return rows;
}

} // namespace

TdmFiscal::TdmFiscal(QObject *parent)
    : DataModule(QStringLiteral("dmFiscal"), parent)
{
    using namespace quorin::data;
    const auto catalog = loadSqlCatalog(QStringLiteral(":/fiscal/sql/dm_fiscal.sql"));
    for (const reportdata::ReportDataSetRow &summary : summaries()) {
        // The dataset's statement is looked up in the catalog under the dataset's own name.
        SimpleDataSet &ds = addReportDataSet(summary.dataSet, statement(catalog, summary.dataSet), summary.connection);
        ds.params().add(QStringLiteral("dtinicial"), FieldType::Date);
        ds.params().add(QStringLiteral("dtfinal"), FieldType::Date);
        ds.beforeOpen = [&summary](DataSet &d) {
            reportdata::fillReportParameters(summary, static_cast<SimpleDataSet &>(d));
        };
        ds.setFieldSetup([](DataSet &d) {
            for (Field *f : d.fields()) {
                if (isNumeric(f->dataType()))
                    f->setDisplayFormat(QStringLiteral("##,#0.00"));
            }
        });
    }
}
