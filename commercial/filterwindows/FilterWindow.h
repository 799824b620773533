#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "platform/ui/QuorinWindow.h"

#include <vector>

class QDateEdit;
class QGroupBox;
class QGridLayout;
class QLineEdit;

namespace quorin { class BitmapButton; }
namespace quorin::data {
class ClientDataSet;
class CodeLookupPair;
class DBLookupComboBox;
class DataSet;
} // namespace quorin::data

namespace quorin::commercial {

// A report filter window built from its row of the table: period pickers, code
// fields with lookup combos over the lists of dmQuorin, radio groups, a print and a
// cancel button, under the control names of the row. Held under its global name
// while it exists.
class FilterWindow : public QuorinWindow
{
    Q_OBJECT
public:
    explicit FilterWindow(const FilterWindowSpec &definition, QWidget *parent = nullptr);
    ~FilterWindow() override;

    const FilterWindowSpec &definition() const { return m_spec; }

    // The show handler: lists opened and codes blanked, the window's own period,
    // the groups' first choice, the notice.
    void FormShow() override;
    // The print handler.
    virtual void BitBtn1Click();

protected:
    // Adds a widget in a row of its own below the window's controls, above the buttons.
    void addRow(QWidget *widget);

    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;

private:
    struct CodeField {
        const CodeFilter *filter = nullptr;
        QLineEdit *edit = nullptr;
        data::DBLookupComboBox *combo = nullptr;
        data::CodeLookupPair *pair = nullptr;
        data::ClientDataSet *local = nullptr; // CdsLocal of a local code field
    };

    void addPeriod(QGridLayout *grid, int &row);
    void addCode(const CodeFilter &filter, QGridLayout *grid, int &row, int &labelNumber);
    void addEdit(const PlainEdit &edit, QGridLayout *grid, int &row, int &labelNumber);
    void addCheck(const CheckBoxSpec &check, QGridLayout *grid, int &row);
    void addGroup(const VariantGroup &group, QGridLayout *grid, int &row);
    void addButtons(QGridLayout *grid, int row);
    void prepareCode(CodeField &field);
    void storeLocalCode(CodeField &field);

    const FilterWindowSpec &m_spec;
    HeldAsGlobal m_global;
    QGridLayout *m_grid = nullptr;
    int m_nextRow = 0;
    std::vector<CodeField> m_codes;
};

// The lookup list of dmQuorin of that name; throws UserError when it has none.
data::DataSet *lookupList(const QString &name);

} // namespace quorin::commercial
