#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportLayout.h"

#include <QDateTime>
#include <functional>

namespace quorin::data {
class DataSet;
}

namespace quorin::catalogue {

// Lays the product catalogue out with its template: the catalogue rows feed the
// labels, the first company row the page header. Without prices, the template's
// price line (the text that prints PRCVENDA) is left out of every label.
struct CatalogueInput {
    const report::ReportLayout *layout = nullptr;
    const data::DataSet *products = nullptr; // qrycatalogo
    const data::DataSet *company = nullptr;  // qryempresa
    bool showPrice = true;
    QDateTime printedAt;
    std::function<void(int pageNumber)> onPageStarted;
};

report::Document composeCatalogue(const CatalogueInput &input);

} // namespace quorin::catalogue
