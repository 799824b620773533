/*
 * Builds the company selector: a code edit and a lookup combo, linked by a CodeLookupPair, laid
 * out on two grid rows. Both controls are children of the given widget. The pair belongs to this
 * object. The combo gets its list only in prepare(), so dmQuorin is needed then and not at
 * construction.
 */
#include "commercial/CompanyField.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"

#include <QGridLayout>
#include <QLabel>

CompanyField::CompanyField(QWidget *parent, QGridLayout *grid, int row)
    : QObject(parent),
      m_code(new quorin::data::DBEdit(parent)),
      m_name(new quorin::data::DBLookupComboBox(parent)),
      m_pair(new quorin::data::CodeLookupPair(m_code, m_name, this))
{
    m_code->setObjectName(QStringLiteral("dbedtCodEmp"));
    m_name->setObjectName(QStringLiteral("DBLkpCBxRazaoEmp"));
    m_code->setMaximumWidth(90);
    m_name->setMinimumWidth(280);
    grid->addWidget(new QLabel(QStringLiteral("Cód. Empresa"), parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Razão social "), parent), row, 1);
    grid->addWidget(m_code, row + 1, 0);
    grid->addWidget(m_name, row + 1, 1);
}

void CompanyField::prepare()
{
    // The combo's keys are COD_EMP and it shows NOM_RAZAO_SOCIAL. The pair's prepare runs only
    // after the list is set.
    m_name->setListSource(&dmQuorin->sds(QStringLiteral("sdsEmp")), QStringLiteral("COD_EMP"),
                          QStringLiteral("NOM_RAZAO_SOCIAL"));
    m_pair->prepare();
}
