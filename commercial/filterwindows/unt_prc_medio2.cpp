/*
 * Builds the average-price window by hand: a date period, a seller code with a lookup button and a
 * read-only name, and Print and Back buttons. Leaving the code field or picking a seller from the
 * lookup fills in the name through SellerLookup. Showing the window locks a user bound to a seller
 * onto that seller. Print fills an empty code with "0" and hands the window to printReport with
 * the Tfrm_prcmedio2 spec. Handlers that query or print are wrapped in guarded.
 */
#include "commercial/filterwindows/unt_prc_medio2.h"

#include "commercial/filterwindows/FilterControls.h"
#include "commercial/filterwindows/FilterPrint.h"
#include "commercial/filterwindows/SellerLookup.h"
#include "platform/data/Field.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldExit.h"
#include "platform/ui/LookupButton.h"
#include "shell/U_Acesso.h"
#include "shell/unt_auxiliar.h"
#include "shell/unt_padraoconsulta.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace quorin::commercial {

namespace {

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The dialog lives in its global for one search and is freed whatever happens.
struct LookupDialogHold {
    LookupDialogHold() { frm_padraoconsulta = new Tfrm_padraoconsulta(); }
    ~LookupDialogHold()
    {
        // Nulled after the delete so no later code finds a deleted dialog in the global.
        delete frm_padraoconsulta;
        frm_padraoconsulta = nullptr;
    }
};

} // namespace

Tfrm_prcmedio2::Tfrm_prcmedio2(QWidget *parent)
    : QuorinWindow(parent), m_global(QStringLiteral("frm_prcmedio2"), this)
{
    setObjectName(QStringLiteral("frm_prcmedio2"));
    setWindowTitle(QStringLiteral("Rel. preço médio por produto"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("Periodo"), this), QStringLiteral("GroupBox1"));
    Label1 = named(new QLabel(QStringLiteral("De"), GroupBox1), QStringLiteral("Label1"));
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), GroupBox1);
    Label2 = named(new QLabel(QStringLiteral("à"), GroupBox1), QStringLiteral("Label2"));
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), GroupBox1);
    auto *period = new QHBoxLayout(GroupBox1);
    period->addWidget(Label1);
    period->addWidget(DateTimePicker1);
    period->addWidget(Label2);
    period->addWidget(DateTimePicker2);
    period->addStretch();

    GroupBox2 = named(new QGroupBox(QStringLiteral("Vendedor"), this), QStringLiteral("GroupBox2"));
    edt_codvendedor = named(new QLineEdit(GroupBox2), QStringLiteral("edt_codvendedor"));
    edt_codvendedor->setMaximumWidth(80);
    quorin::acceptWholeNumberTyping(edt_codvendedor); // COD_VENDEDOR
    btn_buscavendedor = new quorin::LookupButton(QStringLiteral("btn_buscavendedor"), GroupBox2);
    edt_nomevendedor = named(new QLineEdit(GroupBox2), QStringLiteral("edt_nomevendedor"));
    edt_nomevendedor->setReadOnly(true);
    edt_nomevendedor->setFocusPolicy(Qt::NoFocus);
    edt_nomevendedor->setMinimumWidth(280);
    auto *seller = new QHBoxLayout(GroupBox2);
    seller->addWidget(edt_codvendedor);
    seller->addWidget(btn_buscavendedor);
    seller->addWidget(edt_nomevendedor);

    GroupBox3 = named(new QGroupBox(this), QStringLiteral("GroupBox3"));
    btnGerar = named(new BitmapButton(QStringLiteral("Imprimir"), GroupBox3, BitmapButton::Ok), QStringLiteral("btnGerar"));
    BitBtn1 = named(new BitmapButton(QStringLiteral("Voltar"), GroupBox3, BitmapButton::Cancel), QStringLiteral("BitBtn1"));
    setCancelButton(BitBtn1);
    auto *buttons = new QHBoxLayout(GroupBox3);
    buttons->addStretch();
    buttons->addWidget(btnGerar);
    buttons->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    // Stretch 1 gives any extra height to the seller group; the period and button groups keep
    // their size.
    layout->addWidget(GroupBox2, 1);
    layout->addWidget(GroupBox3);
    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, edt_codvendedor);
    setTabOrder(edt_codvendedor, btnGerar);
    setTabOrder(btnGerar, BitBtn1);

    // The three handlers that query or print go through guarded; Back only rejects and is
    // connected directly.
    onFieldExit(edt_codvendedor, guarded([this] { edt_codvendedorExit(); }));
    connect(btn_buscavendedor, &QPushButton::clicked, this, guarded([this] { btn_buscavendedorClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, guarded([this] { btnGerarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
}

// A user bound to a seller sees that seller only.
void Tfrm_prcmedio2::FormShow()
{
    // With no logged-in user code there is nothing to restrict.
    if (ControleAcesso->CodUsuario <= 0)
        return;
    const QString seller = SellerLookup::sellerOfUser(ControleAcesso->CodUsuario);
    if (seller == QLatin1String("0"))
        return;
    edt_codvendedor->setText(seller);
    // Fills in the seller's name as if the user had left the field, before the group is disabled.
    edt_codvendedorExit();
    GroupBox2->setEnabled(false);
}

void Tfrm_prcmedio2::edt_codvendedorExit()
{
    // Cleared first, so an empty code or a failed lookup never leaves the previous seller's name
    // on screen.
    edt_nomevendedor->clear();
    // An empty code means no seller is chosen and needs no query.
    if (edt_codvendedor->text().isEmpty())
        return;
    const std::optional<QString> name = SellerLookup::sellerName(edt_codvendedor->text());
    if (!name) {
        // Focus returns to the code field before the message, so the user corrects the code there.
        edt_codvendedor->setFocus();
        mensagem_aborta(QStringLiteral("Vendedor não encontrado."));
    }
    edt_nomevendedor->setText(*name);
}

void Tfrm_prcmedio2::btn_buscavendedorClick()
{
    // Creates the dialog for this search alone and frees it when the method returns.
    LookupDialogHold hold;
    // Searches the vendedor table by nom_vendedor, showing code and name under the headers Código
    // and Nome; a false result leaves both fields as they were.
    if (!frm_padraoconsulta->PADRAOCONSULTA(QStringLiteral("nom_vendedor"),
                                            QStringLiteral("cod_vendedor \"Código\", nom_vendedor \"Nome\""),
                                            QString(), QStringLiteral("Nome"), QStringLiteral("nom_vendedor"),
                                            QStringLiteral("vendedor"), QStringLiteral("S"),
                                            QStringLiteral("Consulta Vendedores"), true))
        return;
    // The code is read through its column header alias, then checked and named the same way as a
    // typed code.
    edt_codvendedor->setText(frm_padraoconsulta->Query_Pesquisa->fieldByName(QStringLiteral("Código"))->asString());
    edt_codvendedorExit();
    btnGerar->setFocus();
}

void Tfrm_prcmedio2::btnGerarClick()
{
    // An empty or blank code is sent to the report as "0".
    if (edt_codvendedor->text().trimmed().isEmpty())
        edt_codvendedor->setText(QStringLiteral("0"));
    printReport(this, *findFilterWindowSpec(QStringLiteral("Tfrm_prcmedio2")));
}

} // namespace quorin::commercial
