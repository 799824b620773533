#pragma once

#include "platform/ui/QuorinWindow.h"

class CompanyField;
class QPushButton;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class DBEdit;
class DBLookupComboBox;
} // namespace quorin::data

// "Parametros da empresa": the cost and tax percentages of one company (PARAM_EMP),
// shown beside edits for their new values. They are the values of the company searched
// only: another code typed, or the window closed, drops them, and "&Salvar" waits for
// the next search.
class Tfrm_altparamemp : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_altparamemp(QWidget *parent = nullptr);

    quorin::data::DBEdit *dbedtCodEmp;
    quorin::data::DBLookupComboBox *DBLkpCBxRazaoEmp;
    QPushButton *SpeedButton1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    // The edit of a percentage's new value, by its column ("PER_PIS").
    quorin::data::DBEdit *newValueEdit(const QString &column) const;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void SpeedButton1Click();
    void BitBtn1Click();
    void dropParameters();
    // The new values and "&Salvar", while a company's row is shown.
    void takeNewValues(bool take);

    CompanyField *m_company;
    quorin::SearchKeys *m_keys;
    QList<quorin::data::DBEdit *> m_newValues;
};

extern Tfrm_altparamemp *frm_altparamemp;
