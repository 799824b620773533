#pragma once

#include "platform/data/DataModule.h"

// The components of the production data module, as tables. The statements are in
// producao.sql under the client dataset's (or list's) name.
namespace dmproducao {

struct ListSpec {
    QString name;
    QVector<quorin::data::ParamSpec> params;
};

const QVector<ListSpec> &simpleDataSets();
const QVector<quorin::data::ChainSpec> &chains();
const QVector<quorin::data::ProcSpec> &storedProcedures();

} // namespace dmproducao
