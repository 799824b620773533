// Quorin start-up: the general data module, the main window, then the commercial,
// production and fiscal data modules, each living until the program ends.
#include "commercial/unt_dm_quorin.h"
#include "fiscal/unt_dm_fiscal.h"
#include "platform/core/WindowsPath.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "production/unt_dm_producao.h"
#include "shell/md_modulo.h"
#include "shell/unt_principal.h"

int main(int argc, char **argv)
{
    quorin::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    app.setProperty("helpFile", QStringLiteral("Q.V.T - Comercial"));

    dm_modulo = new Tdm_modulo(quorin::programFolder());
    frm_quorin = new Tfrm_quorin(QApplication::arguments().mid(1));
    try {
        dmQuorin = new TdmQuorin();
        dmProducao = new TdmProducao();
        dmFiscal = new TdmFiscal();
    } catch (const std::exception &e) {
        // A module that cannot load its connection ends the start.
        quorin::DialogService::current().message(QStringLiteral("Application Error"),
                                                 quorin::errorText(e), quorin::MessageIcon::Error);
        return 1;
    }

    const int result = QApplication::exec();
    delete dmFiscal;
    delete dmProducao;
    delete dmQuorin;
    delete frm_quorin;
    delete dm_modulo;
    return result;
}
