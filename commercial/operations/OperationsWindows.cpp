/*
 * Registers this module's windows with the menu dispatcher, each under the name of the menu entry
 * that opens it.
 */
#include "commercial/operations/OperationsWindows.h"

#include "commercial/operations/unt_agenda.h"
#include "commercial/operations/unt_bx_frete_pg.h"
#include "commercial/operations/unt_cad_frete_nf.h"
#include "commercial/operations/unt_com_fornecedor.h"
#include "commercial/operations/unt_comp_cliente.h"
#include "commercial/operations/unt_custo_margem.h"
#include "commercial/operations/unt_trans_carga.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::commercial {

void registerOperationsWindows()
{
    using menu::MenuDispatch;
    // Each entry name is paired with the global window pointer of the window it opens, so the
    // string must match the menu entry's name exactly.
    MenuDispatch::registerWindow(QStringLiteral("Complementofornecedor1"), frm_com_fornecedor);
    MenuDispatch::registerWindow(QStringLiteral("Cadastrafrete1"), frm_cad_frete_nf);
    MenuDispatch::registerWindow(QStringLiteral("Baixafretespagos1"), frm_bx_frete_pg);
    MenuDispatch::registerWindow(QStringLiteral("Complementocliente1"), frm_comp_cliente);
    MenuDispatch::registerWindow(QStringLiteral("Custoemargemdoproduto1"), frm_cue_margem);
    MenuDispatch::registerWindow(QStringLiteral("ransferirpedidodecarga1"), frm_trans_carga);
    MenuDispatch::registerWindow(QStringLiteral("IniciarAtendimento1"), frm_agenda);
}

} // namespace quorin::commercial
