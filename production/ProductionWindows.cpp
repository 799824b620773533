/*
 * Binds the production menu keys to their windows through MenuDispatch, then hands over to the
 * sterilisation workflow and the production reports to bind their own.
 */
#include "production/ProductionWindows.h"

#include "production/reports/ProductionReportWindows.h"
#include "production/windows/unt_formprod.h"
#include "production/windows/unt_gerar_RHP.h"
#include "production/windows/unt_gerar_lote.h"
#include "production/windows/unt_gerar_pp.h"
#include "production/windows/unt_ordem_producao.h"
#include "production/workflow/SterilisationWindows.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::production {

void registerProductionWindows()
{
    using menu::MenuDispatch;
    // Each key string is used as it stands and is paired with that window's global frm_ variable.
    MenuDispatch::registerWindow(QStringLiteral("Frmula1"), frm_formprod);
    MenuDispatch::registerWindow(QStringLiteral("GerarOrdemdeProduo1"), frm_ordemProducao);
    MenuDispatch::registerWindow(QStringLiteral("Gerarplanejamentodaproduo1"), frm_GerarPP);
    MenuDispatch::registerWindow(QStringLiteral("GerarRHP1"), frm_gerar_RHP);
    MenuDispatch::registerWindow(QStringLiteral("GerarLote1"), frm_gerar_lote);
    // These two modules register their windows after the five above.
    registerSterilisationWindows();
    registerProductionReportWindows();
}

} // namespace quorin::production
