#include "commercial/filterwindows/unt_rel_notas_remessa.h"

#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quorin::commercial {

Tfrm_rel_nota_remessa::Tfrm_rel_nota_remessa(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_rel_nota_remessa")), parent)
{
    findChild<QLineEdit *>(QStringLiteral("DBEdit1"))->setEnabled(false);
    DBEdit2 = new data::DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setEnabled(false);
    DBEdit2->setMaximumWidth(90);
    auto *date = new QWidget(this);
    auto *line = new QHBoxLayout(date);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("Data"), date));
    line->addWidget(DBEdit2);
    line->addStretch();
    addRow(date);
    auto *combo = findChild<data::DBLookupComboBox *>(QStringLiteral("DBLookupComboBox1"));
    connect(combo, &data::DBLookupComboBox::keyPicked, DBEdit2, &data::DBEdit::refresh);
}

void Tfrm_rel_nota_remessa::FormShow()
{
    FilterWindow::FormShow();
    DBEdit2->bind(lookupList(QStringLiteral("sdsNumRem")), QStringLiteral("DAT_CADASTRO"));
    DBEdit2->clear();
}

} // namespace quorin::commercial
