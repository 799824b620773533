#pragma once

#include "platform/data/DataModule.h"

// The fiscal data module: its connection and the two ICMS summary datasets with
// their report data connections (RvdsApICMSEnt, RvdsApICMSSai). The summary window
// gives each dataset its parameter filler (beforeOpen) for dtinicial and dtfinal.
class TdmFiscal : public quorin::data::DataModule
{
    Q_OBJECT
public:
    // Connects SQLCntBanco while the module loads; throws when it cannot.
    explicit TdmFiscal(QObject *parent = nullptr);
};

extern TdmFiscal *dmFiscal;
