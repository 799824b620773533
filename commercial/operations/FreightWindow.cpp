/*
 * Builds the parts the freight windows share and places them in one grid. The constructor makes
 * the company and carrier code edits with their combos and binds each pair in a CodeLookupPair. A
 * subclass must call addInvoiceKeys before layOut, because layOut places edtNumNF and edtSerie.
 * prepareCompanyAndCarrier gives the combos their lists from dmQuorin, lets each pair prepare, and
 * only then sizes the combos.
 */
#include "commercial/operations/FreightWindow.h"

#include "commercial/operations/OperationsUi.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace quorin::commercial {

using ui::named;

FreightWindow::FreightWindow(const QString &name, const QString &caption, QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    dbedtcodemp = named(new QLineEdit(this), QStringLiteral("dbedtcodemp"));
    DBLkpCBxEmp = named(new data::DBLookupComboBox(this), QStringLiteral("DBLkpCBxEmp"));
    dbedtcodforn = named(new QLineEdit(this), QStringLiteral("dbedtcodforn"));
    DBLkpCBxForn = named(new data::DBLookupComboBox(this), QStringLiteral("DBLkpCBxForn"));
    // Both codes are whole numbers, so both edits accept only whole-number typing.
    for (QLineEdit *code : {dbedtcodemp, dbedtcodforn})
        acceptWholeNumberTyping(code);
    // Each pair ties one code edit to its combo and has the window as parent.
    m_company = new data::CodeLookupPair(dbedtcodemp, DBLkpCBxEmp, this);
    m_carrier = new data::CodeLookupPair(dbedtcodforn, DBLkpCBxForn, this);
}

void FreightWindow::addInvoiceKeys()
{
    edtNumNF = named(new QLineEdit(this), QStringLiteral("edtNumNF"));
    acceptWholeNumberTyping(edtNumNF);
    edtSerie = named(new QLineEdit(this), QStringLiteral("edtSerie"));
    edtSerie->setMaxLength(2);
    // textEdited is emitted for typing but not for setText, so rewriting the text in capitals does
    // not run this slot again; typed "ab" becomes "AB".
    connect(edtSerie, &QLineEdit::textEdited, this, [this](const QString &text) { edtSerie->setText(text.toUpper()); });
}

void FreightWindow::layOut(QWidget *carrierSearch, QWidget *carrierBox, QWidget *invoiceSearch,
                           const QList<QWidget *> &boxes)
{
    btnSalvar = named(new BitmapButton(QStringLiteral("&Salvar"), this), QStringLiteral("btnSalvar"));
    btnSair = named(new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel), QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

    auto *grid = new QGridLayout(this);
    // The row advances only once a line is full. Without carrierBox the invoice keys sit on row 2
    // and the first box on row 3; with it, everything below the carrier moves down one row.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Empresa :"), this), row, 0);
    grid->addWidget(dbedtcodemp, row, 1);
    grid->addWidget(DBLkpCBxEmp, row++, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Transportadora :"), this), row, 0);
    grid->addWidget(dbedtcodforn, row, 1);
    grid->addWidget(DBLkpCBxForn, row, 2, 1, 2);
    // carrierSearch and carrierBox are left out when null, while invoiceSearch is always placed.
    if (carrierSearch)
        grid->addWidget(carrierSearch, row, 4);
    ++row;
    if (carrierBox)
        grid->addWidget(carrierBox, row++, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Número NF"), this), row, 0);
    grid->addWidget(edtNumNF, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Série NF"), this), row, 2);
    grid->addWidget(edtSerie, row, 3);
    grid->addWidget(invoiceSearch, row++, 4);
    for (QWidget *box : boxes)
        grid->addWidget(box, row++, 0, 1, 5);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnSair);
    grid->addLayout(buttons, row, 0, 1, 5);
    // Column 2 holds the combos, so any extra width goes to them.
    grid->setColumnStretch(2, 1);
}

void FreightWindow::prepareCompanyAndCarrier()
{
    DBLkpCBxEmp->setListSource(&dmQuorin->sds(QStringLiteral("sdsEmp")), QStringLiteral("COD_EMP"),
                               QStringLiteral("NOM_RAZAO_SOCIAL"));
    DBLkpCBxForn->setListSource(&dmQuorin->sds(QStringLiteral("sdsFornecedor")), QStringLiteral("COD_FORNECEDOR"),
                                QStringLiteral("NOM_RAZAO_SOCIAL"));
    // The pairs prepare over the lists just assigned, and the widths are fitted last, once the
    // combos hold their names.
    m_company->prepare();
    m_carrier->prepare();
    ui::fitToLongestLine(DBLkpCBxEmp);
    ui::fitToLongestLine(DBLkpCBxForn);
}

} // namespace quorin::commercial
