/*
 * Registers the three windows of the sterilisation road with the menu dispatcher, each under the
 * key of its menu entry.
 */
#include "production/workflow/SterilisationWindows.h"

#include "production/release/unt_liberar_rhp_venda.h"
#include "production/shipment/unt_gera_remessa_esterilizacao.h"
#include "production/workflow/unt_mov_sit_ordem_producao.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerSterilisationWindows()
{
    // Each key is used as it stands and is paired with the window's global variable.
    menu::MenuDispatch::registerWindow(QStringLiteral("Movimentaodasituaodaordemdeproduo1"),
                                       frm_MovSitOrdemProducao);
    menu::MenuDispatch::registerWindow(QStringLiteral("GerarRemessaparaEsterilizao1"),
                                       frm_GeraRemessaEsterilizacao);
    menu::MenuDispatch::registerWindow(QStringLiteral("LiberarRHPparavenda1"), frm_liberar_rhp_venda);
}

} // namespace quorin::production
