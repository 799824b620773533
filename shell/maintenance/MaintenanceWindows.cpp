/*
 * Binds each maintenance window's global pointer to the object name of the menu entry that opens
 * it, through MenuDispatch.
 */
#include "shell/maintenance/MaintenanceWindows.h"

#include "shell/maintenance/unt_altcodproduto.h"
#include "shell/maintenance/unt_altparamemp.h"
#include "shell/maintenance/unt_atualiza_dados.h"
#include "shell/maintenance/unt_recalc_reserva.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::maintenance {

void registerMaintenanceWindows()
{
    // The entry names must match the menu items' object names exactly as spelled here.
    menu::MenuDispatch::registerWindow(QStringLiteral("Cdigoproduto1"), frm_altcodproduto);
    menu::MenuDispatch::registerWindow(QStringLiteral("Parametroempresa1"), frm_altparamemp);
    menu::MenuDispatch::registerWindow(QStringLiteral("AtualizaDados1"), Frm_Atualizacao);
    menu::MenuDispatch::registerWindow(QStringLiteral("RecalculaReserva1"), frm_recalc_reserva);
}

} // namespace quorin::maintenance
