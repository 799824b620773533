#pragma once

#include "platform/ui/QuorinWindow.h"

class CompanyField;
class QPushButton;
namespace quorin::data {
class DBEdit;
class DBLookupComboBox;
} // namespace quorin::data

// "Parametros da empresa": the cost and tax percentages of one company (PARAM_EMP),
// shown beside edits for their new values.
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

private:
    void SpeedButton1Click();
    void BitBtn1Click();

    CompanyField *m_company;
    QList<quorin::data::DBEdit *> m_newValues;
};

extern Tfrm_altparamemp *frm_altparamemp;
