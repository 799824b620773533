#include "production/ProductionWindows.h"

#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerProductionWindows()
{
}

} // namespace quorin::production
