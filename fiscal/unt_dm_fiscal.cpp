#include "fiscal/unt_dm_fiscal.h"

#include "platform/data/SqlCatalog.h"

TdmFiscal *dmFiscal = nullptr;

namespace {

struct SummaryDataSet {
    const char *dataSet; // also its statement's name
    const char *connection;
};

const SummaryDataSet kSummaries[] = {
    {"sdsApICMSEnt", "RvdsApICMSEnt"},
    {"sdsApICMSSai", "RvdsApICMSSai"},
};

} // namespace

TdmFiscal::TdmFiscal(QObject *parent)
    : DataModule(QStringLiteral("dmFiscal"), parent)
{
    using namespace quorin::data;
    const auto catalog = loadSqlCatalog(QStringLiteral(":/fiscal/sql/dm_fiscal.sql"));
    for (const SummaryDataSet &summary : kSummaries) {
        const QString name = QString::fromLatin1(summary.dataSet);
        SimpleDataSet &ds = addReportDataSet(name, statement(catalog, name), QString::fromLatin1(summary.connection));
        ds.params().add(QStringLiteral("dtinicial"), FieldType::Date);
        ds.params().add(QStringLiteral("dtfinal"), FieldType::Date);
        ds.setFieldSetup([](DataSet &d) {
            for (Field *f : d.fields()) {
                if (isNumeric(f->dataType()))
                    f->setDisplayFormat(QStringLiteral("##,#0.00"));
            }
        });
    }
}
