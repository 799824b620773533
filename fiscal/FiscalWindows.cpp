/*
 * Registers six menu entry names with the menu dispatcher, each paired with the opener of one
 * fiscal window, so that choosing the entry opens that window.
 */
#include "fiscal/FiscalWindows.h"

#include "fiscal/consulta_nf/unt_consulta_nf.h"
#include "fiscal/unt_apuracao_icms.h"
#include "fiscal/unt_cancela_nf.h"
#include "fiscal/unt_cons_balancete.h"
#include "fiscal/unt_sped.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::fiscal {

void registerFiscalWindows()
{
    menu::MenuDispatch::registerWindow(QStringLiteral("N2516SPEDFISCAL1"), frm_sped);
    menu::MenuDispatch::registerWindow(QStringLiteral("NotaFiscal1"), frm_consulta_nf);
    menu::MenuDispatch::registerWindow(QStringLiteral("NotaFiscalEntrada1"), frm_consulta_nf_entrada);
    menu::MenuDispatch::registerWindow(QStringLiteral("N2517ResumoapuraoICMS1"), frm_apuracao_icms);
    menu::MenuDispatch::registerWindow(QStringLiteral("CancelaNotaFiscal1"), frm_cancela_nf);
    // This is the window whose dtInicial and DtFinal pickers the sdsRelGerenAnal report dataset
    // reads.
    menu::MenuDispatch::registerWindow(QStringLiteral("BalanceteResultadoGeral1"), frm_cons_balancete);
}

} // namespace quorin::fiscal
