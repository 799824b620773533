/*
 * Builds the production data module from an embedded SQL catalog. Each simple dataset, chain and
 * stored procedure named in the dmproducao lists is added with its statement looked up by name,
 * and the production report datasets are registered last. GeraNumero hands a counter key to the
 * spGeraContNum procedure.
 */
#include "production/unt_dm_producao.h"

#include "platform/data/SqlCatalog.h"
#include "production/dm/NumberCounter.h"
#include "production/dm/ProducaoComponents.h"
#include "production/reportdata/ProductionReportData.h"

TdmProducao *dmProducao = nullptr;

// The resource initialiser lives at global scope in the generated code.
static void loadResources()
{
    Q_INIT_RESOURCE(dm_producao);
}

TdmProducao::TdmProducao(QObject *parent)
    : DataModule(QStringLiteral("dmProducao"), parent)
{
    // The resource must be initialised before the ":/dm/producao/producao.sql" path is read, or
    // the catalog file would not be found.
    loadResources();
    const auto catalog = quorin::data::loadSqlCatalog(QStringLiteral(":/dm/producao/producao.sql"));
    for (const auto &list : dmproducao::simpleDataSets())
        addSimpleDataSet(list.name, statement(catalog, list.name), list.params);
    for (const auto &chain : dmproducao::chains())
        addChain(chain, statement(catalog, chain.client));
    for (const auto &proc : dmproducao::storedProcedures())
        addStoredProc(proc);
    quorin::production::registerProductionReportData(*this);
}

int TdmProducao::GeraNumero(const QString &key)
{
    return dmproducao::nextNumber(storedProc(QStringLiteral("spGeraContNum")), key);
}
