#pragma once

#include "commercial/queries/QueryWindowTable.h"
#include "platform/ui/QuorinWindow.h"

#include <QDate>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
namespace quorin::data {
class ClientDataSet;
class CodeLookupPair;
class DBGrid;
class DBLookupComboBox;
class Params;
} // namespace quorin::data

namespace quorin::commercial {

// A query window built from its row: code fields with lookup combos, a period, a
// search button, the result grid and, where the row says so, the export button.
class QueryWindow : public QuorinWindow
{
    Q_OBJECT
public:
    explicit QueryWindow(const QueryWindowSpec &definition, QWidget *parent = nullptr);
    ~QueryWindow() override;

    const QueryWindowSpec &definition() const { return m_spec; }

    // --- What the rows' fill steps read ---------------------------------------
    QString codeText(QueryCode code) const; // trimmed
    QString comboText(QueryCode code) const;
    QLineEdit *codeEdit(QueryCode code) const;
    QDate startDate() const;
    QDate endDate() const;
    data::Params &params() const;
    // Shows the message (unless empty), puts the focus on the code and ends the search.
    [[noreturn]] void stop(const QString &message, QueryCode focus);

    data::ClientDataSet *chain() const { return m_chain; }
    data::DBGrid *grid() const { return m_grid; }
    BitmapButton *searchButton() const { return m_search; }
    QPushButton *exportButton() const { return m_export; }
    QLineEdit *descriptionEdit() const { return m_description; }
    QCheckBox *stockBox() const { return m_stock; }
    QCheckBox *stripedBox() const { return m_striped; }

    // The search button's handler.
    void search();

protected:
    void FormShow() override;
    void done(int result) override;
    // Runs after a search that found rows.
    virtual void afterSearch() {}
    virtual void closeChains();
    // A field the search read was changed after it: the rows it found go, and the
    // export with them, until the next search.
    void dropResult();

private:
    struct CodeField {
        const QueryCodeField *definition;
        QLineEdit *edit;
        data::DBLookupComboBox *combo;
        data::CodeLookupPair *pair;
    };
    const CodeField *field(QueryCode code) const;
    QWidget *firstField() const;
    void exportGrid();

    const QueryWindowSpec &m_spec;
    std::vector<CodeField> m_codes;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_description = nullptr;
    QCheckBox *m_stock = nullptr;
    QCheckBox *m_striped = nullptr;
    BitmapButton *m_search = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_exit = nullptr;
    data::ClientDataSet *m_chain = nullptr;
    data::DBGrid *m_grid = nullptr;
    SearchKeys *m_keys = nullptr;
};

// The parameters of a chain's statement.
data::Params &chainParams(data::ClientDataSet &chain);

// A read-only grid of whole rows with the columns of a table.
void setGridColumns(data::DBGrid *grid, const QVector<QueryGridColumn> &columns);

} // namespace quorin::commercial
