#pragma once

#include "platform/data/DataModule.h"

// The production data module: its connection SQLCntBanco, the named number counters
// (GeraNumero), the production datasets and chains, and the production report
// datasets added by the production reports. Components are found by name:
// cds("cdsGerarPP"), sds("sdsFasesProducao"), storedProc("spAtuNumLote").
class TdmProducao : public quorin::data::DataModule
{
    Q_OBJECT
public:
    // Connects SQLCntBanco while the module loads; throws when it cannot.
    explicit TdmProducao(QObject *parent = nullptr);

    // The next number of the named counter of company 1 ("COD_RHP", "COD_AGENDA"...);
    // the counter is advanced before the caller writes anything.
    int GeraNumero(const QString &key);
};

extern TdmProducao *dmProducao;
