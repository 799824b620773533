/*
 * Lets the user replace the product code counter. A read-only field shows VLR_CODIGO from the
 * counter dataset of the commercial data module, and the user types a whole number. Save writes
 * that number back and applies it to the database. The dataset is opened when the window is shown
 * and closed after a successful save.
 */
#include "shell/maintenance/unt_altcodproduto.h"

#include "commercial/unt_dm_quorin.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBEdit.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>

Tfrm_altcodproduto *frm_altcodproduto = nullptr;

namespace {

// The counter dataset belongs to dmQuorin and is looked up by name on each call; the window keeps
// no dataset of its own.
quorin::data::ClientDataSet &counter() { return dmQuorin->cds(QStringLiteral("cdsAltcodproduto")); }

} // namespace

Tfrm_altcodproduto::Tfrm_altcodproduto(QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("frm_altcodproduto"));
    setWindowTitle(QStringLiteral("Altera código produto"));

    DBText1 = new quorin::data::DBEdit(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setReadOnly(true);
    DBText1->setFrame(false);
    // The field is bound here, before FormShow opens the dataset, so it shows the value once rows
    // are read.
    DBText1->bind(&counter(), QStringLiteral("VLR_CODIGO"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    quorin::acceptWholeNumberTyping(Edit1); // VLR_CODIGO
    BitBtn1 = new quorin::BitmapButton(QStringLiteral("&Salvar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Cód. Atual:"), this), 0, 0);
    grid->addWidget(DBText1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Novo Cód.:"), this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(BitBtn1, 2, 0);
    grid->addWidget(BitBtn2, 2, 1);

    // BitBtn1Click reports every problem by throwing, so the click runs it through
    // quorin::guarded.
    connect(BitBtn1, &QPushButton::clicked, this, quorin::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_altcodproduto::FormShow()
{
    counter().open();
}

// The counter row is written back by its company, name and the value read: a counter
// moved by someone else since is not overwritten.
void Tfrm_altcodproduto::BitBtn1Click()
{
    // Focus moves to the empty field before the error, so the user can type straight away.
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        throw quorin::UserError(QStringLiteral("Informe o novo código."));
    }
    bool ok = false;
    const int code = Edit1->text().toInt(&ok);
    // toInt fails on non-digits and on values outside int, such as "3000000000".
    if (!ok)
        throw quorin::data::conversionError(Edit1->text(), "integer value");
    // This is checked before edit because a closed or empty dataset has no row to change.
    if (!counter().isActive() || counter().isEmpty())
        throw quorin::UserError(QStringLiteral("Não há contador de código de produto."));
    counter().edit();
    counter().fieldByName(QStringLiteral("VLR_CODIGO"))->setAsInteger(code);
    counter().post();
    const quorin::data::ApplyResult result = counter().applyUpdates();
    if (!result.ok()) {
        // Closing and reopening reloads the counter as the database now holds it, so the window
        // shows that value when the apply error is thrown.
        counter().close();
        counter().open();
        result.throwIfFailed();
    }
    // Closing after success means the next show reopens the dataset and reads the counter fresh.
    counter().close();
    quorin::showInformation(QStringLiteral("Código alterado com sucesso."));
    close();
}
