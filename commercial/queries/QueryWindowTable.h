#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace quorin::commercial {

class QueryWindow;

// A code field of a query window: the code typed or picked by name in the lookup
// combo beside it, over a list of dmQuorin.
enum class QueryCode { Company, Seller, Product, Supplier, Situation, SaleTable };

struct QueryCodeField {
    QueryCode code;
    QString label;
    QString edit;  // objectName of the code edit
    QString combo; // objectName of the lookup combo
    QString list;
    QString keyField;
    QString shownField;
};

struct QueryGridColumn {
    QString field;
    QString title;
    bool hidden = false;
};

enum class QueryPeriod { None, StartToday, TodayToToday, CurrentMonth };

// One query window: its names, search fields, the chain it lists, how a search fills
// the chain's parameters (after checking what it needs), messages and columns.
struct QueryWindowSpec {
    QString className;
    QString globalName;
    QString caption;
    QString chain; // the client dataset of dmQuorin
    QVector<QueryCodeField> codes;
    QueryPeriod period = QueryPeriod::None;
    QString startLabel;
    QString endLabel;
    bool priceFilters = false; // description, stock and striped boxes
    // Checks the fields and sets the chain's parameters; throws to end the search.
    std::function<void(QueryWindow &)> fill;
    QString noData;
    QVector<QueryGridColumn> columns;
    bool exports = false;
    bool closesOnExit = true;
};

const QVector<QueryWindowSpec> &queryWindowSpecs();
const QueryWindowSpec *findQueryWindowSpec(const QString &className);

} // namespace quorin::commercial
