/*
 * Adds a disabled date field beside the shipment number in the shipment-invoices window. FormShow
 * binds it to DAT_CADASTRO of the sdsNumRem lookup list, and it refreshes whenever the combo picks
 * a key.
 */
#include "commercial/filterwindows/unt_rel_notas_remessa.h"

#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"

#include <QGridLayout>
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
    // Beside the shipment number, as the pair the combo fills.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 2);
    grid->addWidget(DBEdit2, 1, 2);
    auto *combo = findChild<data::DBLookupComboBox *>(QStringLiteral("DBLookupComboBox1"));
    connect(combo, &data::DBLookupComboBox::keyPicked, DBEdit2, &data::DBEdit::refresh);
}

void Tfrm_rel_nota_remessa::FormShow()
{
    FilterWindow::FormShow();
    DBEdit2->bind(lookupList(QStringLiteral("sdsNumRem")), QStringLiteral("DAT_CADASTRO"));
    // Cleared after binding, so no date shows until a shipment is picked.
    DBEdit2->clear();
}

} // namespace quorin::commercial
