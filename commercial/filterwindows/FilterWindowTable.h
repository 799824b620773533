#pragma once

#include <QString>
#include <vector>

namespace quorin::commercial {

enum class Area { Sales, Commission, StockAndCustomers, Logistics, Fiscal };

// The period pickers a window has and who sets them before it shows.
enum class Period {
    None,
    ByMenu,      // the menu entry presets both pickers
    TodayOnShow, // the window sets both pickers to today
    MonthOnShow, // the window sets the first and last day of the current month
    OneDateToday // one picker, set to today by the window
};

// A code typed or picked from a lookup list of dmQuorin.
struct CodeFilter {
    QString edit;       // "DBEdit1"
    QString combo;      // "DBLookupComboBox1"
    QString list;       // "sdsvendedor"
    QString keyField;   // "COD_VENDEDOR"
    QString shownField; // "NOM_VENDEDOR"
    QString codeLabel;  // "Vendedor"
    QString nameLabel;  // "Nome do Vendedor"
    bool optional = false;    // blank means every row of the list
    bool numeric = true;      // a code of digits (not a state or a plate)
    QString localField;       // set: the code lives in the window's own CdsLocal field
    QString editHint;
    QString comboHint;
    bool readOnly = false;    // only the combo fills the code
    bool beforePeriod = false;
};

// A plain edit (not bound to a list): a number typed for the report.
struct PlainEdit {
    QString name;         // "edtCarga"
    QString label;        // shown before it
    QString suffix;       // shown after it ("dias de venda.")
    QString initial;      // its text when the window opens
    QString hint;
    bool wholeNumber = true;  // typed as digits only, and must hold them before the report runs
    QString subject;          // names it in the messages: "o número da carga"
};

// A check box that only the report's dataset reads; clear when the window opens.
struct CheckBoxSpec {
    QString name;
    QString caption;
};

// A radio group. Its item index chooses the report when the window has several.
struct VariantGroup {
    enum class Use { ChoosesReport, ShownOnly, Disabled, GivesParameter };
    QString name = QStringLiteral("RdGrpOp");
    QString caption = QStringLiteral("  Selecione a opção desejada  ");
    std::vector<QString> items;
    Use use = Use::ChoosesReport;
    int itemOnShow = -1;
    int columns = 1;
};

// One text passed to the report project, in the order the window passes them.
struct ReportParameter {
    enum class Source { StartDate, EndDate, ControlText, Fixed, ItemValue, Property };
    QString name;
    Source source;
    QString control;              // ControlText: the control; ItemValue: the group; Property: its name
    // Fixed: the value; ItemValue: one per item, the last one also when none is chosen.
    std::vector<QString> values;
};

enum class Notice { None, ProductPercentagesOnShow, ProductPercentagesOnPrint, OrderPercentagesOnPrint };

struct FilterWindowSpec {
    QString className;  // "Tfrm_vndvendedor"
    QString globalName; // "frm_vndvendedor"
    QString caption;
    Area area;
    Period period = Period::None;
    QString startLabel = QStringLiteral("Data Inicial");
    QString endLabel = QStringLiteral("Data Final");
    std::vector<CodeFilter> codes;
    std::vector<PlainEdit> edits;
    std::vector<CheckBoxSpec> checks;
    std::vector<VariantGroup> groups;
    std::vector<ReportParameter> parameters;
    std::vector<QString> reports; // one, or one per item of the report-choosing group
    std::vector<QString> readBy;  // the report datasets that read the window
    QString printButton = QStringLiteral("BitBtn1");
    QString printCaption = QStringLiteral("Imprimir");
    QString cancelButton = QStringLiteral("BitBtn2");
    QString cancelCaption = QStringLiteral("Cancelar");
    Notice notice = Notice::None;
    bool closesAfterPrint = false;
    QString windowHint;
};

// Every report filter window of the commercial menus.
const std::vector<FilterWindowSpec> &filterWindowSpecs();
const FilterWindowSpec *findFilterWindowSpec(const QString &className);

} // namespace quorin::commercial
