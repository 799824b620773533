#include "fiscal/FiscalWindows.h"

#include "fiscal/consulta_nf/unt_consulta_nf.h"
#include "fiscal/unt_sped.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::fiscal {

void registerFiscalWindows()
{
    menu::MenuDispatch::registerWindow(QStringLiteral("N2516SPEDFISCAL1"), frm_sped);
    menu::MenuDispatch::registerWindow(QStringLiteral("NotaFiscal1"), frm_consulta_nf);
    menu::MenuDispatch::registerWindow(QStringLiteral("NotaFiscalEntrada1"), frm_consulta_nf_entrada);
}

} // namespace quorin::fiscal
