/*
 * Turns the main menu's window entries into commercial report windows. A class name first goes to
 * a table of classes with their own code; otherwise a generic FilterWindow is built from its spec.
 * Registration walks the menu, keeps entries that are Window actions and ready, and registers a
 * factory that creates a new window each time. Operations windows are registered after the report
 * windows.
 */
#include "commercial/filterwindows/CommercialReportWindows.h"

#include "commercial/filterwindows/FilterWindow.h"
#include "commercial/filterwindows/unt_cmv.h"
#include "commercial/filterwindows/unt_filtro_heirs.h"
#include "commercial/filterwindows/unt_lista_clienewmb.h"
#include "commercial/filterwindows/unt_prc_medio2.h"
#include "commercial/filterwindows/unt_rel_etqdespacho.h"
#include "commercial/filterwindows/unt_rel_notas_remessa.h"
#include "commercial/filterwindows/unt_romaneio_carga.h"
#include "commercial/filterwindows/unt_sugcompras.h"
#include "commercial/filterwindows/unt_vnd_prod_mes.h"
#include "commercial/operations/OperationsWindows.h"
#include "platform/core/AbortError.h"
#include "platform/data/ReportDataRegistry.h"
#include "shell/menu/MainMenuTable.h"
#include "shell/menu/MenuDispatch.h"

#include <QHash>
#include <functional>

namespace quorin::commercial {

namespace {

// The windows with behaviour of their own; the others are built from their row.
const QHash<QString, std::function<QDialog *()>> &ownClasses()
{
    static const QHash<QString, std::function<QDialog *()>> classes{
        {QStringLiteral("Tfrm_prcmedio2"), [] { return new Tfrm_prcmedio2(); }},
        {QStringLiteral("Tfrm_vndprodmes"), [] { return new Tfrm_vndprodmes(); }},
        {QStringLiteral("TFrm_vndclieprod"), [] { return new TFrm_vndclieprod(); }},
        {QStringLiteral("TFrm_comvend"), [] { return new TFrm_comvend(); }},
        {QStringLiteral("Tfrm_cmv"), [] { return new Tfrm_cmv(); }},
        {QStringLiteral("Tfrm_RomaneioCarga"), [] { return new Tfrm_RomaneioCarga(); }},
        {QStringLiteral("Tfrm_etqdespacho"), [] { return new Tfrm_etqdespacho(); }},
        {QStringLiteral("Tfrm_sugcompras"), [] { return new Tfrm_sugcompras(); }},
        {QStringLiteral("Tfrm_listaclienewmb"), [] { return new Tfrm_listaclienewmb(); }},
        {QStringLiteral("Tfrm_rel_nota_remessa"), [] { return new Tfrm_rel_nota_remessa(); }},
    };
    return classes;
}

// Every dataset listed in readBy must be registered; an empty list counts as present.
bool reportDataPresent(const FilterWindowSpec &definition)
{
    for (const QString &dataSet : definition.readBy) {
        if (!data::ReportDataRegistry::instance().dataSet(dataSet))
            return false;
    }
    return true;
}

} // namespace

QDialog *createFilterWindow(const QString &className)
{
    // An own class wins over a spec with the same name.
    if (const auto own = ownClasses().find(className); own != ownClasses().end())
        return (*own)();
    const FilterWindowSpec *definition = findFilterWindowSpec(className);
    // An unknown name throws UserError rather than returning null.
    if (!definition)
        throw UserError(QStringLiteral("Janela desconhecida: %1").arg(className));
    return new FilterWindow(*definition);
}

bool isFilterWindowReady(const QString &className)
{
    const FilterWindowSpec *definition = findFilterWindowSpec(className);
    if (!definition)
        return false;
    // Sales and Commission windows skip the report-data check.
    if (definition->area == Area::Sales || definition->area == Area::Commission)
        return true;
    return reportDataPresent(*definition);
}

void registerCommercialReportWindows()
{
    for (const menu::MenuEntry &entry : menu::mainMenuEntries()) {
        const QString className = QString::fromUtf8(entry.target);
        // Readiness needs a spec even for own classes, so an own class without one is never
        // registered.
        if (entry.action != menu::ItemAction::Window || !isFilterWindowReady(className))
            continue;
        // The lambda captures className by value, so each menu name builds its own window.
        menu::MenuDispatch::registerWindow(
            QString::fromUtf8(entry.name), [className] { return createFilterWindow(className); }, [] {});
    }
    registerOperationsWindows();
}

} // namespace quorin::commercial
