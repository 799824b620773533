#pragma once

#include <QObject>

class QGridLayout;
class QWidget;
namespace quorin::data {
class CodeLookupPair;
class DBEdit;
class DBLookupComboBox;
} // namespace quorin::data

// The company field of the windows that search by company: the code "Cód. Empresa"
// (dbedtCodEmp) beside "Razão social " (DBLkpCBxRazaoEmp) over dmQuorin's sdsEmp.
class CompanyField : public QObject
{
public:
    // Puts the captions on a row of the grid and the controls on the row under it.
    CompanyField(QWidget *parent, QGridLayout *grid, int row);

    quorin::data::DBEdit *code() const { return m_code; }
    quorin::data::DBLookupComboBox *name() const { return m_name; }
    quorin::data::CodeLookupPair *pair() const { return m_pair; }

    // Opens the company list and blanks the field (the window's show handler).
    void prepare();

private:
    quorin::data::DBEdit *m_code;
    quorin::data::DBLookupComboBox *m_name;
    quorin::data::CodeLookupPair *m_pair;
};
