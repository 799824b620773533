/*
 * Builds the shared commercial data module. The report objects come first, then the components
 * described by the embedded SQL catalog, then the report datasets.
 */
#include "commercial/unt_dm_quorin.h"

#include "commercial/dm/CalculatedFields.h"
#include "commercial/dm/QuorinComponents.h"
#include "commercial/reportdata/ReportData.h"
#include "commercial/reports_direct/DirectReports.h"
#include "platform/data/SqlCatalog.h"
#include "platform/report/ReportProject.h"
#include "platform/report/ReportSystem.h"

TdmQuorin *dmQuorin = nullptr;

// The resource initialiser lives at global scope in the generated code.
static void loadResources()
{
    Q_INIT_RESOURCE(dm_quorin);
}

TdmQuorin::TdmQuorin(QObject *parent)
    : DataModule(QStringLiteral("dmQuorin"), parent),
      RvSysRel(new quorin::report::ReportSystem(this)),
      RvprjRel(new quorin::report::ReportProject(*RvSysRel, this))
{
    RvSysRel->setObjectName(QStringLiteral("RvSysRel"));
    RvprjRel->setObjectName(QStringLiteral("RvprjRel"));
    // The resources must be registered before loadSqlCatalog reads the catalog from them.
    loadResources();
    const auto catalog = quorin::data::loadSqlCatalog(QStringLiteral(":/dm/quorin/quorin.sql"));
    for (const auto &list : dmquorin::lookupLists())
        addSimpleDataSet(list.name, statement(catalog, list.statement));
    for (const auto &chain : dmquorin::consultationChains())
        addChain(chain, statement(catalog, chain.client));
    for (const auto &chain : dmquorin::writableChains())
        addChain(chain, statement(catalog, chain.client));
    for (const auto &proc : dmquorin::storedProcedures())
        addStoredProc(proc);
    sds(QStringLiteral("sdsTabelaVenda")).open();
    registerReportData(*this);
    registerDirectReportData(*this);
}

void TdmQuorin::prepareReportDataSet(quorin::data::SimpleDataSet &dataSet)
{
    // Report datasets get the module's calculated fields through this override.
    dmquorin::addCalculatedFields(dataSet);
}
