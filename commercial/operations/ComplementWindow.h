#pragma once

#include "commercial/operations/KeyedRow.h"
#include "platform/ui/QuorinWindow.h"

#include <QHash>
#include <QVector>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class CodeLookupPair;
class DBLookupComboBox;
} // namespace quorin::data

namespace quorin::commercial {

// How one column of a complement is edited.
enum class ComplementInput { Text, Phone, Amount, Number, Date };

struct ComplementField {
    const char *column;
    const char *label;
    ComplementInput input;
    int group; // index into ComplementForm::groups
};

// A titled group of a complement form and how many fields share one line of it.
struct ComplementGroup {
    const char *caption;
    int perLine;
};

// A complement register: the company and a second code (carrier, customer), each
// typed or picked by name; a search shows the complement of that pair, or nothing
// for a new one; saving writes it under the pair searched.
struct ComplementForm {
    const char *objectName;
    const char *caption;
    const char *table;
    const char *keyColumn;   // the second code's column, after COD_EMP
    const char *list;        // lookup list of dmQuorin for the second code (key: keyColumn)
    const char *codeName;    // objectName of the second code field
    const char *comboName;
    const char *codeLabel;
    const char *missingCode; // message when the second code is empty
    QVector<ComplementGroup> groups;
    QVector<ComplementField> fields;
};

// The search-then-insert-or-update window that both complements share. Editing a code
// after its search empties the fields and takes them and "&Salvar" away until the next
// search: another code's name never shows over the complement found for the first.
class ComplementWindow : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit ComplementWindow(const ComplementForm &form, QWidget *parent = nullptr);
    ~ComplementWindow() override;

    QLineEdit *dbedtcodemp;
    quorin::data::DBLookupComboBox *DBLkpCBxEmp;
    QLineEdit *codeField;
    quorin::data::DBLookupComboBox *codeCombo;
    QPushButton *SpdBttnPesquisa;
    QPushButton *btnSalvar;
    QPushButton *btnSair;

    // The input of a column (QLineEdit or QDateEdit), by column name.
    QWidget *input(const QString &column) const { return m_inputs.value(column); }

protected:
    void FormShow() override;
    // Where subclasses add their own buttons.
    QVBoxLayout *buttonColumn() const { return m_buttons; }

private:
    void SpdBttnPesquisaClick();
    void btnSalvarClick();
    void dropRow();
    void showRow();
    void setEditable(bool editable);

    const ComplementForm &m_form;
    KeyedRow m_row;
    quorin::data::CodeLookupPair *m_company;
    quorin::data::CodeLookupPair *m_code;
    quorin::SearchKeys *m_keys;
    QHash<QString, QWidget *> m_inputs;
    QVBoxLayout *m_buttons;
};

} // namespace quorin::commercial
