#include "production/ProductionWindows.h"

#include "production/workflow/SterilisationWindows.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerProductionWindows()
{
    registerSterilisationWindows();
}

} // namespace quorin::production
