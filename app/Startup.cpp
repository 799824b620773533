#include "app/Startup.h"

#include "app/ShutdownSignals.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/queries/QueryWindows.h"
#include "commercial/unt_dm_quorin.h"
#include "fiscal/FiscalReportData.h"
#include "fiscal/FiscalWindows.h"
#include "fiscal/unt_dm_fiscal.h"
#include "platform/core/WindowsPath.h"
#include "platform/report/DataLink.h"
#include "platform/report/ReportProject.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/Translations.h"
#include "production/ProductionWindows.h"
#include "production/unt_dm_producao.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/catalogue/CatalogueWindow.h"
#include "shell/maintenance/MaintenanceWindows.h"
#include "shell/md_modulo.h"
#include "shell/menu/MenuDispatch.h"
#include "shell/unt_principal.h"
#include "shell/update/Atualizador.h"

#include <QApplication>

bool startQuorin(const QStringList &arguments)
{
    // Two running copies keep their report data apart by this identifier.
    quorin::report::setDataLinkIdentifier(QString::number(QCoreApplication::applicationPid()));
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    qApp->setProperty("helpFile", QStringLiteral("Q.V.T - Comercial"));

    dm_modulo = new Tdm_modulo(quorin::programFolder());
    // Without its database the program can do nothing: the one message shown by the
    // module says why, and the start ends before any window names a user.
    if (!dm_modulo->isConnected()) {
        shutdownQuorin();
        return false;
    }
    quorin::update::installUpdateCheck();
    frm_quorin = new Tfrm_quorin(arguments);
    try {
        dmQuorin = new TdmQuorin();
        quorin::fiscal::registerFiscalReportData(*dmQuorin);
        dmProducao = new TdmProducao();
        dmFiscal = new TdmFiscal();
        quorin::menu::MenuDispatch::registerDataModule(dmQuorin);
        quorin::menu::MenuDispatch::registerDataModule(dmProducao);
        quorin::menu::MenuDispatch::setReportRunner(
            [](const QString &report) { dmQuorin->RvprjRel->RunReport(report); });
        quorin::commercial::registerCommercialReportWindows();
        quorin::commercial::registerQueryWindows();
        quorin::fiscal::registerFiscalWindows();
        quorin::production::registerProductionWindows();
        quorin::maintenance::registerMaintenanceWindows();
        quorin::catalogue::registerCatalogueWindow();
        // Logs the user in once the event loop runs.
        controle_acesso::criar(dmQuorin, dmQuorin->SQLCntBanco().database().connectionName(),
                               frm_quorin->MainMenu1, arguments);
    } catch (const std::exception &e) {
        quorin::showError(quorin::errorText(e));
        shutdownQuorin();
        return false;
    }
    return true;
}

void shutdownQuorin()
{
    quorin::menu::MenuDispatch::clear();
    delete dmFiscal;
    dmFiscal = nullptr;
    delete dmProducao;
    dmProducao = nullptr;
    delete dmQuorin;
    dmQuorin = nullptr;
    delete frm_quorin;
    frm_quorin = nullptr;
    delete dm_modulo;
    dm_modulo = nullptr;
}

int runQuorin(int argc, char **argv)
{
    ShutdownSignals::blockInEveryThread();
    quorin::GuardedApplication app(argc, argv);
    quorin::useBrazilianPortuguese();
    quorin::keepModalWindowsInSight(app);
    // Taken from the start on. Every window is asked to close, but one that refuses
    // (the login window) does not hold the program: every event loop is ended, nested
    // ones included, and so is any wait of the start-up.
    ShutdownSignals shutdownSignals([] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    if (!startQuorin(QApplication::arguments().mid(1)))
        return 1;
    // A signal during start-up has ended its waits; the event loop is not entered.
    const int result = shutdownSignals.received() ? 0 : QApplication::exec();
    shutdownQuorin();
    return result;
}
