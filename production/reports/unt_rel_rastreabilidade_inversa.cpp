/*
 * Prints the inverse traceability report for a raw-material lot of one raw material. The lot
 * field, the code field and the raw-material lookup box are laid into the shared body. A
 * CodeLookupPair ties the code field to the box, and FormShow prepares it. print() passes the lot
 * and the code field's text to rptRastreabilidadeInversa.
 */
#include "production/reports/unt_rel_rastreabilidade_inversa.h"

#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/Controls.h"
#include "production/unt_dm_producao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Tfrm_rastreabilidade_Inversa *frm_rastreabilidade_Inversa = nullptr;

Tfrm_rastreabilidade_Inversa::Tfrm_rastreabilidade_Inversa(QWidget *parent)
    : ProductionReportWindow(QStringLiteral("frm_rastreabilidade_Inversa"),
                             QStringLiteral("Rel. Rastreabilidade Inversa"), QStringLiteral("BitBtn1"), parent)
{
    edtNumLote = new QLineEdit(this);
    edtNumLote->setObjectName(QStringLiteral("edtNumLote"));
    edtNumLote->setToolTip(QStringLiteral("Informe o número do lote da matéria prima"));
    edtNumLote->setMaxLength(20);
    // Typed letters go through upperCaseValidator, as in the finished-lot traceability window.
    edtNumLote->setValidator(quorin::upperCaseValidator(edtNumLote));
    DBEdtCodProd = new QLineEdit(this);
    DBEdtCodProd->setObjectName(QStringLiteral("DBEdtCodProd"));
    DBEdtCodProd->setMaximumWidth(90);
    DBLkpCmbBxMatPrima = new quorin::data::DBLookupComboBox(this);
    DBLkpCmbBxMatPrima->setObjectName(QStringLiteral("DBLkpCmbBxMatPrima"));
    DBLkpCmbBxMatPrima->setMinimumWidth(300);
    // The box lists sdsProdMatPrima from dmProducao. It keys each line by COD_PRODUTO and shows
    // DES_PRODUTO.
    DBLkpCmbBxMatPrima->setListSource(&dmProducao->sds(QStringLiteral("sdsProdMatPrima")),
                                      QStringLiteral("COD_PRODUTO"), QStringLiteral("DES_PRODUTO"));
    // The pair owns the link between DBEdtCodProd and the box. print() reads only the code field,
    // so the report gets whatever code that field holds.
    m_material = new quorin::data::CodeLookupPair(DBEdtCodProd, DBLkpCmbBxMatPrima, this);

    body()->addWidget(new QLabel(QStringLiteral("Número do lote"), this), 0, 0, 1, 2);
    body()->addWidget(edtNumLote, 1, 0, 1, 2);
    body()->addWidget(new QLabel(QStringLiteral("Código"), this), 2, 0);
    body()->addWidget(new QLabel(QStringLiteral("Descrição da Matéria Prima"), this), 2, 1);
    body()->addWidget(DBEdtCodProd, 3, 0);
    body()->addWidget(DBLkpCmbBxMatPrima, 3, 1);
}

void Tfrm_rastreabilidade_Inversa::FormShow()
{
    // Called at every show, so the pair is set up again each time the window opens.
    m_material->prepare();
}

void Tfrm_rastreabilidade_Inversa::print()
{
    // Unlike the finished-lot window, no lotTyped check runs here. A blank lot is passed as an
    // empty num_lote.
    setParameter(QStringLiteral("num_lote"), edtNumLote->text().trimmed());
    // The code field's text is passed untrimmed, exactly as it stands.
    setParameter(QStringLiteral("cod_mat_pri"), DBEdtCodProd->text());
    runReport(QStringLiteral("rptRastreabilidadeInversa"));
}
