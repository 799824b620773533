#include "production/workflow/SterilisationWindows.h"

#include "production/workflow/unt_mov_sit_ordem_producao.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerSterilisationWindows()
{
    menu::MenuDispatch::registerWindow(QStringLiteral("Movimentaodasituaodaordemdeproduo1"),
                                       frm_MovSitOrdemProducao);
}

} // namespace quorin::production
