/*
 * Builds the nine production report and lookup windows into the menu by passing each window's
 * global pointer to MenuDispatch under a menu item name. Every entry is one registerWindow call,
 * so the calls do not depend on each other.
 */
#include "production/reports/ProductionReportWindows.h"

#include "production/losses/unt_man_ordem_producao.h"
#include "production/lotstock/unt_Est_Lote.h"
#include "production/reports/unt_Rel_MatPrimDisp.h"
#include "production/reports/unt_cons_perdas_rhp.h"
#include "production/reports/unt_cons_rast_lote.h"
#include "production/reports/unt_rel_perdas.h"
#include "production/reports/unt_rel_rastreabilidade.h"
#include "production/reports/unt_rel_rastreabilidade_inversa.h"
#include "production/reports/unt_rel_rhps.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerProductionReportWindows()
{
    using menu::MenuDispatch;
    // The first entry is the production-order maintenance window from the losses folder. The other
    // eight come from the report, lookup and lot-stock headers. Keys are used exactly as spelled.
    MenuDispatch::registerWindow(QStringLiteral("Manunteodaordemdeproduo1"), frm_ManOrdemProducao);
    MenuDispatch::registerWindow(QStringLiteral("Ordemdeproduoemaberto1"), frm_rel_rhps);
    MenuDispatch::registerWindow(QStringLiteral("Perdasdaproduo1"), frm_rel_perdas);
    MenuDispatch::registerWindow(QStringLiteral("EstoquedeMatriaPrimadisponvel1"), frm_RelMatPrimDisp);
    MenuDispatch::registerWindow(QStringLiteral("Rastreabilidadeporlote1"), frm_rastreabilidade);
    MenuDispatch::registerWindow(QStringLiteral("RastreabilidadeInversaporlote1"), frm_rastreabilidade_Inversa);
    MenuDispatch::registerWindow(QStringLiteral("ConsultaRastreabilidadeInversaporlote1"), frm_Cons_Rast_Inv);
    MenuDispatch::registerWindow(QStringLiteral("ConsultaMovimentosRealizadosporRHP1"), frm_Cons_Perdas_RHP);
    MenuDispatch::registerWindow(QStringLiteral("Estoqueporlote1"), frm_Est_Lote);
}

} // namespace quorin::production
