#pragma once

#include "platform/data/DataModule.h"

// The components of the commercial data module, as tables. The statements are in
// quorin.sql under the client dataset's (or list's) name.
namespace dmquorin {

struct LookupList {
    QString name;
    QString statement; // its entry in quorin.sql
};

const QVector<LookupList> &lookupLists();
const QVector<quorin::data::ChainSpec> &consultationChains();
const QVector<quorin::data::ChainSpec> &writableChains();
const QVector<quorin::data::ProcSpec> &storedProcedures();

} // namespace dmquorin
