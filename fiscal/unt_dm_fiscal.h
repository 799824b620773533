#pragma once

#include "platform/data/DataModule.h"

// The fiscal data module: its connection and the two ICMS summary datasets with
// their report data connections (RvdsApICMSEnt, RvdsApICMSSai). Each dataset's
// parameter filler (beforeOpen) reads dtinicial and dtfinal from the summary window,
// frm_apuracao_icms, while it is open.
class TdmFiscal : public quorin::data::DataModule
{
    Q_OBJECT
public:
    // Connects SQLCntBanco while the module loads; throws when it cannot.
    explicit TdmFiscal(QObject *parent = nullptr);
};

extern TdmFiscal *dmFiscal;
