#pragma once

#include "production/reports/ProductionReportWindow.h"

class QLineEdit;
namespace quorin::data {
class CodeLookupPair;
class DBLookupComboBox;
} // namespace quorin::data

// "Rel. Rastreabilidade Inversa": the finished lots that took a raw-material lot of a
// raw material ("rptRastreabilidadeInversa").
class Tfrm_rastreabilidade_Inversa : public quorin::production::ProductionReportWindow
{
    Q_OBJECT
public:
    explicit Tfrm_rastreabilidade_Inversa(QWidget *parent = nullptr);

    QLineEdit *edtNumLote;
    QLineEdit *DBEdtCodProd;
    quorin::data::DBLookupComboBox *DBLkpCmbBxMatPrima;

protected:
    void FormShow() override;
    void print() override;

private:
    quorin::data::CodeLookupPair *m_material;
};

extern Tfrm_rastreabilidade_Inversa *frm_rastreabilidade_Inversa;
