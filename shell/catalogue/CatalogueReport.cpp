/*
 * Turns a catalogue layout plus the product and company data sets into a composed report document.
 * When prices are hidden, a copy of the layout loses each detail-band text item that prints
 * PRCVENDA, and MOSTRA_PRECO is "N". Otherwise the layout is used unchanged and MOSTRA_PRECO is
 * "S".
 */
#include "shell/catalogue/CatalogueReport.h"

#include "platform/data/DataSet.h"
#include "platform/report/ReportComposer.h"
#include "platform/report/RowSet.h"

#include <algorithm>

namespace quorin::catalogue {

namespace {

// Only text items can print a field. An item matches when any of its Field parts is named
// PRCVENDA, compared without regard to case.
bool printsPrice(const report::LayoutItem &item)
{
    const auto *text = std::get_if<report::TextItem>(&item);
    if (!text)
        return false;
    const auto &parts = text->text.parts();
    return std::any_of(parts.begin(), parts.end(), [](const report::TemplatePart &part) {
        return part.kind == report::TemplatePart::Kind::Field
            && part.text.compare(QLatin1String("PRCVENDA"), Qt::CaseInsensitive) == 0;
    });
}

// Takes the layout by value, so the caller's layout stays whole. Price items outside detail bands
// are kept.
report::ReportLayout withoutPrice(report::ReportLayout layout)
{
    for (report::Band &band : layout.bands) {
        if (band.kind == report::BandKind::Detail)
            std::erase_if(band.items, printsPrice);
    }
    return layout;
}

} // namespace

report::Document composeCatalogue(const CatalogueInput &input)
{
    // This local must outlive composeReport, because report.layout points at it.
    const report::ReportLayout layout = input.showPrice ? *input.layout : withoutPrice(*input.layout);
    report::ReportInput report;
    report.layout = &layout;
    report.rows = report::RowSet::readAll(*input.products);
    // The layout's second connection name, upper-cased, receives the company's first row. When the
    // company set is empty, row -1 is read instead.
    if (layout.connections.size() > 1)
        report.otherConnections.insert(layout.connections.at(1).toUpper(),
                                       report::RowSet::readRow(*input.company, input.company->isEmpty() ? -1 : 0));
    report.parameters.insert(QStringLiteral("MOSTRA_PRECO"), input.showPrice ? QStringLiteral("S") : QStringLiteral("N"));
    report.printedAt = input.printedAt;
    report.onPageStarted = input.onPageStarted;
    return report::composeReport(report);
}

} // namespace quorin::catalogue
