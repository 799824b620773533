#include "production/ProductionWindows.h"

#include "production/reports/ProductionReportWindows.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerProductionWindows()
{
    registerProductionReportWindows();
}

} // namespace quorin::production
