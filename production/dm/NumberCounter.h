#pragma once

#include <QString>

namespace quorin::data {
class StoredProc;
}

// Hands out the next number of a named counter of company 1 through the counter
// procedure, which advances the counter and returns the number in one statement:
// two workstations asking at the same moment never get the same number. A step
// cancelled after taking its number leaves a gap.
namespace dmproducao {

// spGeraContNum: the procedure component of PRC_GERA_NUM (COD_EMP, DESC_OPER).
int nextNumber(quorin::data::StoredProc &spGeraContNum, const QString &key);

} // namespace dmproducao
