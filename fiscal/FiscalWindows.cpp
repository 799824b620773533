#include "fiscal/FiscalWindows.h"

#include "fiscal/unt_sped.h"
#include "shell/menu/MenuDispatch.h"

namespace quorin::fiscal {

void registerFiscalWindows()
{
    menu::MenuDispatch::registerWindow(QStringLiteral("N2516SPEDFISCAL1"), frm_sped);
}

} // namespace quorin::fiscal
