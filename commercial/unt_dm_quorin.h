#pragma once

#include "platform/data/DataModule.h"

namespace quorin::report {
class ReportProject;
class ReportSystem;
}

// The commercial data module that every subsystem shares: the connection
// SQLCntBanco, the lookup lists, the consultation and writable chains, the
// stored-procedure components and the report datasets added by the report windows'
// catalogue. Components are found by name: cds("cdsFreteNf"), query("SQLDSFreteNf"),
// sds("sdsvendedor"), storedProc("spRecalculaReserva").
class TdmQuorin : public quorin::data::DataModule
{
    Q_OBJECT
public:
    // Connects SQLCntBanco while the module loads and opens sdsTabelaVenda; throws
    // when the database cannot be reached.
    explicit TdmQuorin(QObject *parent = nullptr);

    // The report system (options dialog, preview, outputs) and the report project
    // through which every report but the product catalogue runs by name.
    quorin::report::ReportSystem *RvSysRel;
    quorin::report::ReportProject *RvprjRel;

protected:
    void prepareReportDataSet(quorin::data::SimpleDataSet &dataSet) override;
};

extern TdmQuorin *dmQuorin;
